#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/object/unknown.h"

// Opens, builds, saves and closes projects. A project is one map and a tree of configuration nodes, one for each layer.
//
// An *item* is a layer with its node. Items are numbered from 0 in drawing order, a group before its children, so their
// numbers shift as the project changes. Their paths do not; "/" is the project itself.
//
// Every function takes a null project and answers failure. Problems with files are shown to the user here.

namespace lumbra {

class CDataCenter;
class CQelProject;
struct D_RECT;
struct IHostDocumentRoot;
struct IMap;
struct IMapLayer;
struct tagQelDataItem;

inline constexpr std::string_view kProjectRootPath = "/";
inline constexpr int kNoItem = -1;
/// What a project file of ours ends in.
inline constexpr std::string_view kProjectExtension = ".qelproj";

// ---- Life

void CXDestoryQelData(CQelProject* project);

struct ProjectDeleter {
  void operator()(CQelProject* project) const { CXDestoryQelData(project); }
};
using ProjectPtr = std::unique_ptr<CQelProject, ProjectDeleter>;

/// A project object that is not opened yet. It keeps its nodes in `center`, which must outlive it.
ProjectPtr CXCreateQelData(CDataCenter* center);

/// The project's map will lie in this document, made by `CreateHostDocument`, instead of one of its own. An opened
/// project cannot change its document.
bool CXAttachDocument(CQelProject* project, IHostDocumentRoot* document);

/// Makes the object a new, empty project without a file. Fails for one that is opened.
bool CXCreateProject(CQelProject* project);

enum class OpenFor {
  /// A ".map" or ".xml" file is saved as a ".qelproj" beside it, unless there is one, and the project goes on as that.
  kEditing,
  /// Nothing is written, and no data is searched for sub-types.
  kServing,
};

/// Opens what is sound of a project file, and tells the user which layers' data is missing. When nothing in the file is
/// sound, it tells the user why, and so does `why`: that the file is missing, cannot be read, is no project or is
/// damaged.
bool CXOpenProject(CQelProject* project, std::string_view path, OpenFor purpose = OpenFor::kEditing,
                   std::string* why = nullptr);

/// With `ask`, a changed project is saved or discarded as the user says. False when they cancel or the save fails.
bool CXCloseProject(CQelProject* project, bool ask = true);

// ---- Files. A file is replaced whole or not at all.

/// Asks for a file when the project has none, or only a file of an older format, which keeps only part of it.
bool CXSaveProject(CQelProject* project);
/// The project goes on under `path`.
bool CXSaveProjectAs(CQelProject* project, std::string_view path);
/// Writes the map document alone.
bool CXExportMap(CQelProject* project, std::string_view path);
/// Writes the node tree alone; opening it rebuilds the layers from their URLs.
bool CXExportXml(CQelProject* project, std::string_view path);

/// False, and an empty path, for a project without a file.
bool CXGetProjectPathName(const CQelProject* project, std::string* path);

// ---- State

bool CXIsOpened(const CQelProject* project);
/// Changes of the items and of their nodes make a project dirty. Whoever changes anything else says so.
bool CXIsDirty(const CQelProject* project);
bool CXSetDirty(CQelProject* project, bool dirty);

CDataCenter* CXGetDataCenter(CQelProject* project);
bool CXGetMap(CQelProject* project, Ref<IMap>* map);

/// The extent of all data; false when there is none.
bool CXGetRange(CQelProject* project, D_RECT* range);
/// What the view showed last. It is saved with the project, but changing it does not make the project dirty.
bool CXGetRecentRange(const CQelProject* project, D_RECT* range);
bool CXSetRecentRange(CQelProject* project, const D_RECT& range);

/// The URL of the geodatabase that new data goes to. It is kept without its login.
bool CXSetMainStorage(CQelProject* project, std::string_view url);
std::string CXGetMainStorage(const CQelProject* project);

// ---- Items

int CXGetItemCount(const CQelProject* project);
/// Empty when there is no such item.
std::string CXGetItemDcPath(const CQelProject* project, int index);
int CXGetIndexByLayer(const CQelProject* project, IMapLayer* layer);
/// "/" gives the map's root group.
bool CXGetLayer(CQelProject* project, std::string_view path, Ref<IMapLayer>* layer);

/// The item's record, or null; see "suite/project/items/data_item.h". It belongs to the project, and it and its class
/// last until the item is removed or given other data.
const tagQelDataItem* CXGetItemInfo(CQelProject* project, int index);
bool CXGetInfoByDcPath(CQelProject* project, std::string_view path, tagQelDataItem* record);

/// Appends a layer of the class that suits the data, and answers its index; `kNoItem` when the data does not open.
int CXAppendItem(CQelProject* project, std::string_view group_path, std::string_view url);
int CXAppendItem(CQelProject* project, int group_index, std::string_view url);
/// An empty name stands for one that no sibling has.
int CXAppendGroup(CQelProject* project, std::string_view parent_path, std::string_view name = {});
/// The group of that name, which is appended when it is missing.
int CXEnsureGroup(CQelProject* project, std::string_view parent_path, std::string_view name);
bool CXRemoveItem(CQelProject* project, std::string_view path);

/// Moves an item into a group: before the sibling x for the marker ">x", behind it for "<x", last for no marker. x is
/// the last step of the sibling's path. Answers the new index. An item that stays in its group keeps its path.
int CXMoveItem(CQelProject* project, std::string_view path, std::string_view group_path, std::string_view marker);

/// Orders a group so that nothing hides what is smaller: images, regions, lines, points, annotations.
bool CXSortByType(CQelProject* project, std::string_view group_path);

/// Somebody else added a layer to the map, or is about to remove one. False when that changes no item.
bool CXOnAddLayer(CQelProject* project, IMapLayer* layer);
bool CXOnDelLayer(CQelProject* project, IMapLayer* layer);

}  // namespace lumbra
