#pragma once

#include <memory>

#include "common/data/classes/class_kinds.h"
#include "common/data/naming/data_url.h"

namespace lumbra {

/// All that describes a server, a database, a dataset or a class: names, IDs and objects. Fill in what is known, and
/// `CSIdentifyData` finds the rest. Objects that were put in are borrowed; those that it opens belong to the record.
struct tagQelDataIndentify : DataUrlParts {
  /// The objects that the record owns, because the identification created or opened them.
  enum Created : uint32_t { kServerCreated = 0x1, kDatabaseCreated = 0x2, kClassOpened = 0x4 };
  /// The levels that exist.
  enum Found : uint32_t { kServerFound = 0x8, kDatabaseFound = 0x10, kDatasetFound = 0x20, kClassFound = 0x40 };
  enum ReleaseMask : uint32_t {
    kReleaseServer = 0x100,
    kReleaseDatabase = 0x200,
    kReleaseClass = 0x400,
    kReleaseAll = 0x700
  };

  /// Closes those of the record's own objects that the mask names. With the class goes its kind.
  void Release(uint32_t mask);
  /// Hands over the class if the record opened it.
  XClsPtr TakeObject();
  /// Brings the created bits of `flags` in line with the objects that the record owns.
  void MarkOwnObjects();

  CGDBServer* server_object = nullptr;
  CGDataBase* database_object = nullptr;
  CObjectSpace* object = nullptr;
  int32_t database_id = 0;
  int32_t dataset_id = -1;  ///< Below 1 for none.
  int32_t kind = 0;
  int32_t class_id = 0;
  std::string url;  ///< Carries the connection's login, if that can be written in a URL.
  uint32_t flags = 0;

  std::unique_ptr<CGDBServer> own_server;
  std::unique_ptr<CGDataBase> own_database;
  XClsPtr own_object;
};

/// True when the description makes sense, whether or not the item exists: `flags` tells that. With `open` the class is
/// opened, and the server and database stay open; without it, nothing does.
bool CSIdentifyData(tagQelDataIndentify& record, bool open);

/// An identity that remembers how its identification went.
class CQelDataIdentifier : public tagQelDataIndentify {
 public:
  CQelDataIdentifier() = default;
  CQelDataIdentifier(std::string_view data_url, bool open);
  CQelDataIdentifier(CGDataBase* in_database, int32_t id, bool open);
  CQelDataIdentifier(CGDataBase* in_database, std::string_view name, int32_t class_kind, bool open);
  CQelDataIdentifier(CObjectSpace* opened, int32_t class_kind);
  /// Stays unidentified for null.
  explicit CQelDataIdentifier(CObjectSpace* opened) { *this = opened; }

  /// Starts afresh, and opens.
  CQelDataIdentifier& operator=(std::string_view data_url);
  /// The other fields stay, and count as input.
  CQelDataIdentifier& operator=(CObjectSpace* opened);

  /// `mask` says which of the objects opened now the next identification closes before it begins.
  bool Identify(bool open = false, uint32_t mask = kReleaseAll);

  /// Whether the identification succeeded, not whether the item exists.
  bool IsExist() const { return identified_; }
  /// Whether the item exists.
  bool IsAllExist() const;

  bool IsServer() const { return Level().IsServer(); }
  bool IsGDataBase() const { return Level().IsGDataBase(); }
  bool IsGDataBaseOrDs() const { return Level().IsGDataBaseOrDs(); }
  bool IsDs() const { return Level().IsDs(); }
  bool IsXCls() const { return Level().IsXCls(); }

 private:
  void Reset();
  CQelDataUrl Level() const;

  bool identified_ = false;
  uint32_t release_mask_ = kReleaseAll;
};

}  // namespace lumbra
