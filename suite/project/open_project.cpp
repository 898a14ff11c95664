/*
 * Keeps an open project's map, node tree and document in step. The constructor puts a new map into
 * the document and binds it to the root node; from then on document events and node events come in
 * through two subscriptions. Renames, moves and new URLs in the node tree are carried over to the
 * layers, and EditLayers lets the nodes follow changes of the layers. While items_.IsChanging()
 * the handlers neither mark the project dirty nor carry anything over, so a change does not come
 * back as a new one.
 */
#include "suite/project/open_project.h"

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/node/node_link.h"
#include "lumbra/document/tree/document_root.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/framework/messages.h"
#include "platform/object/class_registry.h"
#include "suite/project/items/node_types.h"
#include "suite/project/project_messages.h"

namespace lumbra {
namespace {

Ref<IGroupLayer> RootGroupOf(IMap& map) {
  Ref<IMapLayer> root;
  map.get_BasicLayer(&root);
  return root.As<IGroupLayer>();
}

}  // namespace

OpenProject::OpenProject(CDataCenter& center, IHostDocumentRoot& document, OpenFor purpose)
    : center_(center),
      document_(&document),
      map_(CreateInstance<IMap>(CLSID_Map)),
      items_(center, RootGroupOf(*map_), /*with_sub_types=*/purpose == OpenFor::kEditing) {
  center_.Clear();
  center_.SetDCAttr("MultipleMenu", MenuFileOf("MULTIPLE"));
  BindRoot({});

  const auto map_item = map_.As<IDocumentItem>();
  document_.As<IDocumentGroupItem>()->InsertItem(map_item.get(), nullptr);
  document_.As<IHostDocument>()->SetCurrentItem(map_item.get());
  SetPath({});

  // Subscribed last, so the setup above does not reach the handlers or make the new project dirty.
  document_events_ = {&document, kHostDocumentEvents, std::bind_front(&OpenProject::OnDocumentEvent, this)};
  node_events_ = center_.Observe(std::bind_front(&OpenProject::OnNodeEvent, this));
}

OpenProject::~OpenProject() {
  // Events stop first; otherwise taking the map out below could call handlers of a project that is
  // being torn down.
  document_events_ = {};
  node_events_.reset();

  map_.As<IDcNodeItem>()->Detach(&center_);
  center_.Clear();
  document_.As<IDocumentGroupItem>()->RemoveItem(map_.As<IDocumentItem>().get());
  SetPath({});
}

void OpenProject::BindRoot(const StoredNode& stored) {
  CDcNode root;
  root.Open(&center_, kProjectRootPath);
  root.SetValue(kNameKey, PropertyOf(map_.get(), kNameKey).text());
  for (const auto& [key, value] : stored.values) root.SetValue(key, value);
  // Written after the stored values, so that a stored menu cannot replace it.
  root.SetValue(kMenuKey, MenuFileOf("ROOT"));

  map_.As<IDcNodeItem>()->Attach(&center_, kProjectRootPath, /*check_url=*/0);
}

bool OpenProject::EditLayers(const std::function<bool()>& change) {
  const ItemList::OwnChange own(items_);
  const bool changed = change();
  // Runs even when the change answers false, since it may have altered part of the tree.
  items_.Synchronize();
  dirty |= changed;
  return changed;
}

void OpenProject::OnDocumentEvent(DISPID event, std::span<const Variant> arguments) {
  const auto layer = arguments[0].object().As<IMapLayer>();
  if (!layer) return;

  if (event == kItemPropertyChangedEvent) {
    // Layers that can be attached to their nodes write these themselves.
    ProjectItem* const item = layer.As<IDcNodeItem>() ? nullptr : items_.At(items_.IndexOf(layer.get()));
    if (item && !items_.IsChanging()) item->Mirror();
    return;
  }

  // The message below goes out for the project's own changes too; only the dirty flag is held
  // back.
  if (!items_.IsChanging()) dirty = true;
  MGR_API_SendMessage(event == kItemInsertedEvent ? kLayerAddedMessage : kLayerDeletedMessage,
                      Variant::Unknown(layer.get()));
}

void OpenProject::OnNodeEvent(const DcEvent& event) {
  if (items_.IsChanging()) return;

  if (event.kind == DcEvent::Kind::kMoved) FollowMovedNode(event.path);
  if (event.kind != DcEvent::Kind::kValueSet) return;

  const bool is_command = event.key.starts_with('_');
  // Keys that start with an underscore, and the expanded state, do not make the project dirty.
  if (!is_command && !EqualsNoCase(event.key, kExpandedKey)) dirty = true;
  if (EqualsNoCase(event.key, kNameKey)) FollowRenamedNode(event.path, event.value);
  if (EqualsNoCase(event.key, kUrlProperty)) items_.FollowNewData(event.path);
}

void OpenProject::FollowRenamedNode(std::string_view path, std::string_view name) {
  const Ref<IMapLayer> layer = items_.LayerAt(path);
  // A node that already matches its layer needs nothing, which also ends the echo of a rename made
  // on the layer.
  if (!layer || LayerNameOf(*layer) == name) return;

  const ItemList::OwnChange own(items_);
  if (path == kProjectRootPath) {
    map_->put_Name(name);
  } else {
    layer->put_LayerName(name);
  }
}

void OpenProject::FollowMovedNode(std::string_view path) {
  const std::string group_path = DcPathGetParent(path);
  const auto group = items_.LayerAt(group_path).As<IGroupLayer>();
  const Ref<IMapLayer> layer = items_.LayerAt(path);
  if (!group || !layer) return;

  CDcNode parent;
  parent.Open(&center_, group_path);
  Ref<IMapLayer> previous;
  // The last sibling before the moved node becomes the previous layer: with nodes A, C, B after C
  // has moved, it is A. It stays null when the node is now first.
  for (const CDcNode& sibling : parent.GetChildren()) {
    if (sibling.GetPath() == path) break;
    previous = items_.LayerAt(sibling.GetPath());
  }
  EditLayers([&] { return group->MoveLayer(layer.get(), previous.get()) == S_OK; });
}

}  // namespace lumbra
