#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumbra/document/map/map_interfaces.h"
#include "platform/framework/host_document.h"
#include "platform/object/events.h"
#include "platform/storage/storage.h"
#include "suite/project/items/item_list.h"
#include "suite/project/project_library.h"

namespace lumbra {

enum class ProjectFormat { kProject, kMapDocument, kNodeTree };

/// ".map" and ".xml", in any case, name the other two formats.
ProjectFormat FormatOfFile(const std::filesystem::path& file);

/// Why a project file gave nothing.
enum class ProjectReadFailure { kMissing, kUnreadable, kNotAProject, kDamaged };

/// All that a project has while it is open. For that time its map lies in the document and its nodes in the centre.
class OpenProject {
 public:
  /// An empty project.
  OpenProject(CDataCenter& center, IHostDocumentRoot& document, OpenFor purpose);
  OpenProject(const OpenProject&) = delete;
  OpenProject& operator=(const OpenProject&) = delete;
  ~OpenProject();

  /// Fills the empty project, and answers none. Else nothing in the file was sound, for the reason answered. `losses`
  /// gets what had to be left out.
  std::optional<ProjectReadFailure> Read(const std::filesystem::path& file, std::vector<std::string>* losses);
  bool Write(const std::filesystem::path& file, ProjectFormat format);

  /// Empty for a project without a file.
  const std::string& path() const { return path_; }
  void SetPath(std::string_view path);

  const Ref<IMap>& map() const { return map_; }
  ItemList& items() { return items_; }

  /// Lets `change` alter the layer tree. The items follow, and the project is dirty when it answers true.
  bool EditLayers(const std::function<bool()>& change);

  bool dirty = false;
  std::string main_storage;
  std::optional<D_RECT> recent_range;

 private:
  std::optional<ProjectReadFailure> ReadMapDocument(const std::filesystem::path& file, StoredProject* stored,
                                                    std::vector<std::string>* losses);
  bool WriteMapDocument(const std::filesystem::path& file, const std::optional<std::string>& project_xml);
  void BindRoot(const StoredNode& stored);
  StoredProject Describe();

  void OnDocumentEvent(DISPID event, std::span<const Variant> arguments);
  void OnNodeEvent(const DcEvent& event);
  void FollowRenamedNode(std::string_view path, std::string_view name);
  void FollowMovedNode(std::string_view path);

  CDataCenter& center_;
  Ref<IHostDocumentRoot> document_;
  Ref<IMap> map_;
  ItemList items_;
  std::string path_;

  /// What was loaded. Every save goes into a copy, which keeps the data of layers whose classes are missing here.
  Ref<IStorage> loaded_ = CreateMemoryStorage();

  Subscription document_events_;
  std::shared_ptr<void> node_events_;
};

/// The project object, which outlives the projects that are opened in it.
class CQelProject {
 public:
  CDataCenter& center;
  Ref<IHostDocumentRoot> document;
  std::unique_ptr<OpenProject> opened;
};

/// Null unless there is a project and it is opened.
inline OpenProject* Opened(const CQelProject* project) { return project ? project->opened.get() : nullptr; }

}  // namespace lumbra
