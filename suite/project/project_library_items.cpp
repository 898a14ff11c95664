/*
 * Finds and edits the items of an opened project by path, index or layer. The helpers turn a path
 * or an index into a layer or an item through the project's `ItemList`. Edits then change the
 * group layers themselves inside `EditLayers`, and the index is looked up afterwards, because an
 * edit shifts the numbers. The two functions at the end work the other way round: somebody else
 * changes the map, and the item list follows.
 */
#include <fmt/format.h>

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "platform/object/class_registry.h"
#include "suite/project/items/node_types.h"
#include "suite/project/layers/layer_choice.h"
#include "suite/project/open_project.h"

namespace lumbra {
namespace {

constexpr std::string_view kNewGroupName = "新建组";

// `CXGetInfoByDcPath` passes on `kNoItem` for an unknown path, so this relies on `At` answering
// null for -1.
ProjectItem* ItemAt(const CQelProject* project, int index) {
  return Opened(project) ? project->opened->items().At(index) : nullptr;
}

int IndexOfPath(const CQelProject* project, std::string_view path) {
  return Opened(project) ? project->opened->items().IndexOf(path) : kNoItem;
}

Ref<IMapLayer> LayerAt(const CQelProject* project, std::string_view path) {
  return Opened(project) ? project->opened->items().LayerAt(path) : nullptr;
}

/// Networks and files are groups too, but they decide their own children.
Ref<IGroupLayer> PlainGroupAt(const CQelProject* project, std::string_view path) {
  const auto group = LayerAt(project, path).As<IGroupLayer>();
  return group && LayerClassOf(*group) == CLSID_GroupLayer ? group : nullptr;
}

// Looks at direct children only, and only at plain groups: a data layer of the same name does not
// count.
Ref<IMapLayer> ChildGroupNamed(IGroupLayer& parent, std::string_view name) {
  for (const Ref<IMapLayer>& child : ChildLayersOf(parent)) {
    if (LayerClassOf(*child) == CLSID_GroupLayer && LayerNameOf(*child) == name) return child;
  }
  return nullptr;
}

std::string FreeGroupName(IGroupLayer& parent) {
  std::string name(kNewGroupName);
  // The bare name is tried first, then the same name with 2, 3 and so on. The first free one wins,
  // so a gap left by a removed group is filled again.
  for (int number = 2; ChildGroupNamed(parent, name); ++number) name = fmt::format("{} {}", kNewGroupName, number);
  return name;
}

// The project must be open, which callers know from having found `group` in it. A failed edit
// shows in the answer: a layer that did not become an item has the index `kNoItem`.
int Append(CQelProject* project, IGroupLayer& group, IMapLayer* layer) {
  project->opened->EditLayers([&] { return group.Add(layer) == S_OK; });
  return CXGetIndexByLayer(project, layer);
}

/// The child of `group` behind which `layer` belongs; null for the front, nothing for a marker that names no child.
std::optional<Ref<IMapLayer>> PlaceOf(const CQelProject* project, IMapLayer* layer, std::string_view group_path,
                                      std::string_view marker) {
  std::vector<Ref<IMapLayer>> siblings = ChildLayersOf(*LayerAt(project, group_path).As<IGroupLayer>());
  // The layer must not be counted as its own neighbour. With A, B, C and A moving by ">C", the
  // list becomes B, C and the answer is B; "<C" or no marker gives C, and ">B" gives null for the
  // front. A marker that names the moving layer finds nothing.
  std::erase(siblings, layer);

  auto place = siblings.end();
  if (!marker.empty()) {
    place = std::ranges::find(siblings, LayerAt(project, DcPathJoin(group_path, marker.substr(1))));
    // Tested before the step forward below, which must not start from the end of the list.
    if (place == siblings.end() || !Contains("<>", marker.substr(0, 1))) return std::nullopt;
    if (marker.starts_with('<')) ++place;
  }
  return place == siblings.begin() ? nullptr : *(place - 1);
}

}  // namespace

int CXGetItemCount(const CQelProject* project) {
  return Opened(project) ? static_cast<int>(project->opened->items().all().size()) : 0;
}

std::string CXGetItemDcPath(const CQelProject* project, int index) {
  const ProjectItem* const item = ItemAt(project, index);
  return item ? item->path() : "";
}

int CXGetIndexByLayer(const CQelProject* project, IMapLayer* layer) {
  return Opened(project) ? project->opened->items().IndexOf(layer) : kNoItem;
}

bool CXGetLayer(CQelProject* project, std::string_view path, Ref<IMapLayer>* layer) {
  return Give(layer, LayerAt(project, path)) == S_OK && *layer;
}

const tagQelDataItem* CXGetItemInfo(CQelProject* project, int index) {
  ProjectItem* const item = ItemAt(project, index);
  return item ? &item->Record() : nullptr;
}

bool CXGetInfoByDcPath(CQelProject* project, std::string_view path, tagQelDataItem* record) {
  const tagQelDataItem* const found = CXGetItemInfo(project, IndexOfPath(project, path));
  return found && Give(record, *found) == S_OK;
}

int CXAppendItem(CQelProject* project, std::string_view group_path, std::string_view url) {
  const Ref<IGroupLayer> group = PlainGroupAt(project, group_path);
  // Checked first, so that no data is opened for a group that cannot take it.
  if (!group) return kNoItem;

  const NewLayer created = CreateLayerFor(url);
  return created.data_opened ? Append(project, *group, created.layer.get()) : kNoItem;
}

int CXAppendItem(CQelProject* project, int group_index, std::string_view url) {
  return CXAppendItem(project, CXGetItemDcPath(project, group_index), url);
}

int CXAppendGroup(CQelProject* project, std::string_view parent_path, std::string_view name) {
  const Ref<IGroupLayer> parent = PlainGroupAt(project, parent_path);
  if (!parent) return kNoItem;

  const auto group = CreateInstance<IMapLayer>(CLSID_GroupLayer);
  // A given name is used as it is, even when a sibling has it; `CXEnsureGroup` is the way to avoid
  // a second group of that name.
  group->put_LayerName(name.empty() ? FreeGroupName(*parent) : name);
  return Append(project, *parent, group.get());
}

int CXEnsureGroup(CQelProject* project, std::string_view parent_path, std::string_view name) {
  const Ref<IGroupLayer> parent = PlainGroupAt(project, parent_path);
  const Ref<IMapLayer> existing = parent ? ChildGroupNamed(*parent, name) : nullptr;
  // A missing parent also leads to `CXAppendGroup`, which looks it up again and answers `kNoItem`.
  return existing ? CXGetIndexByLayer(project, existing.get()) : CXAppendGroup(project, parent_path, name);
}

bool CXRemoveItem(CQelProject* project, std::string_view path) {
  // The parent may be any group here, not just a plain one as for appending.
  const auto group = LayerAt(project, DcPathGetParent(path)).As<IGroupLayer>();
  const Ref<IMapLayer> layer = LayerAt(project, path);
  return group && layer && project->opened->EditLayers([&] { return group->Delete(layer.get()) == S_OK; });
}

int CXMoveItem(CQelProject* project, std::string_view path, std::string_view group_path, std::string_view marker) {
  const std::string former_path = DcPathGetParent(path);
  const auto former = LayerAt(project, former_path).As<IGroupLayer>();
  const auto group = LayerAt(project, group_path).As<IGroupLayer>();
  const Ref<IMapLayer> layer = LayerAt(project, path);
  if (!former || !group || !layer) return kNoItem;

  // The empty last step makes the prefix test compare whole steps, so that "/a/b" is not taken to
  // contain "/a/bc". A group can go neither into itself nor into its descendants.
  const bool into_itself = DcPathJoin(group_path, "").starts_with(DcPathJoin(path, ""));
  // Only a move between groups needs both to be plain; within one group the order may change in
  // other kinds too.
  const bool may_change_group = PlainGroupAt(project, former_path) && PlainGroupAt(project, group_path);
  // `PlaceOf` dereferences the group without a test, so it must come after the null checks above.
  const std::optional<Ref<IMapLayer>> previous = PlaceOf(project, layer.get(), group_path, marker);
  if (into_itself || !previous || (former != group && !may_change_group)) return kNoItem;

  project->opened->EditLayers([&] { return group->MoveLayer(layer.get(), previous->get()) == S_OK; });
  return CXGetIndexByLayer(project, layer.get());
}

bool CXSortByType(CQelProject* project, std::string_view group_path) {
  const auto group = LayerAt(project, group_path).As<IGroupLayer>();
  if (!group) return false;

  return project->opened->EditLayers([&] {
    ItemList& items = project->opened->items();
    // The sort dereferences the item of each child, so the list has to match the layer tree first.
    items.Synchronize();

    std::vector<Ref<IMapLayer>> layers = ChildLayersOf(*group);
    // Stable, so layers of equal rank keep the order they had.
    std::ranges::stable_sort(layers, {}, [&](const Ref<IMapLayer>& layer) {
      return DrawingRankOf(items.At(items.IndexOf(layer.get()))->NodeType());
    });

    IMapLayer* previous = nullptr;
    // `exchange` hands out the layer placed before and remembers this one. For A, B, C the calls
    // are A behind null, B behind A, C behind B.
    for (const Ref<IMapLayer>& layer : layers) group->MoveLayer(layer.get(), std::exchange(previous, layer.get()));
    return true;
  });
}

bool CXOnAddLayer(CQelProject* project, IMapLayer* layer) {
  OpenProject* const opened = Opened(project);
  // Notices that arrive while the list is changing are ignored, as are those for layers that
  // already have an item.
  if (!opened || opened->items().IsChanging() || CXGetIndexByLayer(project, layer) != kNoItem) return false;

  opened->items().Synchronize();
  // The second lookup tells whether the layer really is in this project's map.
  return CXGetIndexByLayer(project, layer) != kNoItem;
}

bool CXOnDelLayer(CQelProject* project, IMapLayer* layer) {
  const int index = CXGetIndexByLayer(project, layer);
  // The index is tested first: it is `kNoItem` for a null or closed project, whose content must
  // not be touched.
  if (index == kNoItem || project->opened->items().IsChanging()) return false;

  // The layer is still in its group at this time, so synchronizing with the tree would find it
  // again.
  project->opened->items().Forget(index);
  return true;
}

}  // namespace lumbra
