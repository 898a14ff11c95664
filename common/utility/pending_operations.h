#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace lumbra {

class CGDataBase;
class CXMLDocment;

/// The codes are stored.
enum class PendingAction : int32_t {
  kDeletePath = 0,      ///< A file, or a folder with all in it. Links are removed, not followed.
  kMovePath = 1,        ///< "source|destination".
  kDeleteDataBase = 2,  ///< Of the local server, by name.
  kRemoveClasses = 3,   ///< Those of a data URL. It is stored without its login, and replayed with the server's.
};

/// Keeps clean-ups that failed, or are not due yet, in the site's "QelPendingOper.xml" until they are replayed. All its
/// state is in that file, which holds each action once.
class CQelPendingManager {
 public:
  static std::filesystem::path PendingFile();
  /// A missing file opens as an empty document.
  static bool OpenPendingFile(CXMLDocment* document);

  /// Does the action now. With `keep_pending`, a failure enters it in the file and a success takes it out.
  static bool ExecuteAction(std::string_view target, PendingAction action, bool keep_pending);
  /// Targets are compared exactly. Refuses an action that could never be done: a deletion of the root of the file
  /// system or of separators alone, a move of more than two paths.
  static bool AddPendingAction(std::string_view target, PendingAction action);
  /// Targets are compared exactly, up to their first "|". False when the file lists no such action.
  static bool RemovePendingAction(std::string_view target, PendingAction action);
  /// Tries every action once; those that fail stay. False when there is no file.
  static bool ExecuteAll();

  static bool DeletePath(std::string_view path, bool keep) { return ExecuteAction(path, kDeletePath, keep); }
  static bool MovePath(std::string_view paths, bool keep) { return ExecuteAction(paths, kMovePath, keep); }
  static bool DeleteDataBase(std::string_view name, bool keep) { return ExecuteAction(name, kDeleteDataBase, keep); }
  static bool RemoveClasses(std::string_view url, bool keep) { return ExecuteAction(url, kRemoveClasses, keep); }

  static bool AddDeletePath(std::string_view path) { return AddPendingAction(path, kDeletePath); }
  static bool AddMovePath(std::string_view paths) { return AddPendingAction(paths, kMovePath); }
  static bool AddDeleteDataBase(std::string_view name) { return AddPendingAction(name, kDeleteDataBase); }
  static bool AddRemoveClasses(std::string_view url) { return AddPendingAction(url, kRemoveClasses); }

  static bool CancelDeletePath(std::string_view path) { return RemovePendingAction(path, kDeletePath); }
  static bool CancelMovePath(std::string_view paths) { return RemovePendingAction(paths, kMovePath); }
  static bool CancelDeleteDataBase(std::string_view name) { return RemovePendingAction(name, kDeleteDataBase); }
  static bool CancelRemoveClasses(std::string_view url) { return RemovePendingAction(url, kRemoveClasses); }

 private:
  using enum PendingAction;
};

inline bool CTRemovePath(std::string_view path, bool keep_pending = true) {
  return CQelPendingManager::DeletePath(path, keep_pending);
}
inline bool CTExcuteAllPending() { return CQelPendingManager::ExecuteAll(); }

// With `try_now` these answer whether the action is done, and leave it pending when it is not. Without, they answer
// whether it was written down.
bool CTPendRemovePath(std::string_view path, bool try_now);
/// Refuses paths that hold a "|".
bool CTPendMovePath(std::string_view source, std::string_view destination, bool try_now);
bool CTPendDeleteDataBase(std::string_view name, bool try_now);
bool CTPendDeleteDataBase(const CGDataBase* database);
bool CTPendRemoveClasses(std::string_view url, bool try_now);

inline bool CTCancelRemovePath(std::string_view path) { return CQelPendingManager::CancelDeletePath(path); }
inline bool CTCancelMovePath(std::string_view paths) { return CQelPendingManager::CancelMovePath(paths); }
inline bool CTCancelDeleteDataBase(std::string_view name) { return CQelPendingManager::CancelDeleteDataBase(name); }
bool CTCancelDeleteDataBase(const CGDataBase* database);
inline bool CTCancelRemoveClasses(std::string_view url) { return CQelPendingManager::CancelRemoveClasses(url); }

}  // namespace lumbra
