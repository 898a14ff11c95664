/*
 * Turns the URL of one older-format file into child layers, and keeps that URL and the file's kind
 * in the layer record's own bytes. put_URL stores the source, then AddChildren creates, names and
 * opens a child for each table row of that kind. On Load the group restores its children, they are
 * connected, and the first one's URL is written back to the record. A new state passes down to
 * children only after an active child has been deactivated.
 */
#include "lumbra/layers/legacy/file_layer.h"

#include "common/utility/url_login.h"
#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_menus.h"
#include "lumbra/document/layer/draw_gate.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/layers/legacy/file_name.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/servers/url.h"
#include "platform/legacy/open_file.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr std::string_view kCreateProperty = "NEEDCREATE";

struct ChildRow {
  int8_t data_type;
  std::string_view suffix;
  Guid class_id;
  int8_t geometry_type = 0;  ///< Which part of the file a simple-feature layer shows.
  uint32_t state = kLayerVisible;
};

// Children are created in table order, and get_Modified and Load ask the first one, so moving a
// row can change which child answers. A region file at /maps/town gives town, town_line and
// town_node, the last two hidden.
constexpr ChildRow kChildRows[] = {
    {LegacyDataType::kPointFile, "_ann", CLSID_AnnotationLayer},
    {LegacyDataType::kPointFile, "", CLSID_SFeatureLayer, SimpleGeometry::kPoint},
    {LegacyDataType::kLineFile, "", CLSID_SFeatureLayer, SimpleGeometry::kLine},
    {LegacyDataType::kRegionFile, "", CLSID_SFeatureLayer, SimpleGeometry::kRegion},
    {LegacyDataType::kRegionFile, "_line", CLSID_SFeatureLayer, SimpleGeometry::kLine, kLayerInvisible},
    {LegacyDataType::kRegionFile, "_node", CLSID_SFeatureLayer, SimpleGeometry::kPoint, kLayerInvisible},
};

// Empty for every other kind, including the 0 of a layer without a file; put_URL then adds no
// children.
std::optional<enum_6XFileType> FileTypeOf(int8_t data_type) {
  if (data_type == LegacyDataType::kPointFile) return PNT_FILE;
  if (data_type == LegacyDataType::kLineFile) return LIN_FILE;
  if (data_type == LegacyDataType::kRegionFile) return REG_FILE;
  return std::nullopt;
}

bool NamesFile(std::string_view url) {
  CURLParser parser;
  return parser.Parser(url) && EqualsNoCase(parser.GetProto(), "file");
}

/// Opens the class when that is due. Null when it does not open.
CSpatialCls* ClassOfChild(IUnknown* child) {
  CSFeatureCls* features = nullptr;
  CAnnotationCls* annotations = nullptr;
  if (const auto layer = As<ISFeatureLayer>(child)) layer->get_SFeatureClass(&features);
  if (const auto layer = As<IAnnotationLayer>(child)) layer->get_AnnotationClass(&annotations);
  return features ? static_cast<CSpatialCls*>(features) : annotations;
}

void MarkMenuAsChild(IUnknown* child) {
  const auto menu = As<IControlDefaultMenu>(child);
  if (!menu) return;

  menu->put_MenuFlag1(1);
  menu->put_MenuFlag2(1);
}

}  // namespace

LayerTraits CC6XFileLayer::Traits() const { return {.class_id = CLSID_C6XFileLayer, .name_property = kNameProperty}; }

template <class I>
std::vector<Ref<I>> CC6XFileLayer::ChildrenAs() const {
  std::vector<Ref<I>> found;
  for (const Ref<IDocumentItem>& child : children()) {
    if (auto typed = child.As<I>()) found.push_back(std::move(typed));
  }
  return found;
}

// The file.

CC6XFileLayer::Source CC6XFileLayer::source() const {
  return Reader({info_.own_bytes.data(), info_.own_bytes.size()}).Read<Source>();
}

void CC6XFileLayer::SetSource(const Source& source) {
  ToBytes(source).copy(info_.own_bytes.data(), info_.own_bytes.size());
}

HRESULT CC6XFileLayer::Get6XFileType(enum_6XFileType* type) {
  const std::optional<enum_6XFileType> known = FileTypeOf(source().data_type);
  return known ? Give(type, *known) : OkOrFalse(type);
}

HRESULT CC6XFileLayer::put_URL(std::string_view url) {
  // The record gets the URL without its login, while the children below get it in full. The former
  // kind stays until the new one proves to be supported.
  Source kept{UrlWithoutLogin(url), source().data_type};
  SetSource(kept);
  modified_ = true;

  CParseURL2XCls parser;
  if (!NamesFile(url) || !parser.Parser(url)) return S_OK;

  kept.data_type = static_cast<int8_t>(parser.GetDataType());
  if (!FileTypeOf(kept.data_type)) return S_FALSE;

  SetSource(kept);
  return OkOrFalse(AddChildren(url, kept.data_type));
}

bool CC6XFileLayer::AddChildren(std::string_view url, int8_t data_type) {
  const Variant create = PropertyOf(this, kCreateProperty);
  // A true variant is -1, so a plain 1 does not ask for creation.
  bool needs_creating = create.type() == VT_BOOL && create.Low16() == -1;
  bool opened = true;

  for (const ChildRow& row : kChildRows) {
    const auto child = row.data_type == data_type ? CreateInstance<IMapLayer>(row.class_id) : nullptr;
    if (!child) continue;

    child->put_LayerName(FileNameOfPath(url).append(row.suffix));
    // The annotation row has 0 here, so that child is given neither a part to show nor the state
    // of its row.
    if (row.geometry_type != 0) {
      SetPropertyOf(child.get(), "DATATYPE", Variant::I1(row.geometry_type));
      child->put_LayerState(row.state);
    }
    // The request goes to the first child created and to no other, and before put_URL hands that
    // child the file. For a point file this is the annotation child, if it can be created.
    if (std::exchange(needs_creating, false)) SetPropertyOf(child.get(), kCreateProperty, create);
    if (const auto data = child.As<IDataItem>()) opened = data->put_URL(url) == S_OK;

    AppendChild(child.get());
    MarkMenuAsChild(child.get());
  }
  return opened;
}

HRESULT CC6XFileLayer::get_Modified(int32_t* modified) {
  // front() needs a child, so the test for none comes first. One child answers for the others
  // because they share the file's edits.
  return Give(modified, !children().empty() && HasUnsavedChanges(ClassOfChild(children().front().get())));
}

HRESULT CC6XFileLayer::Commit() {
  // Children that share a file write it once, and those of an earlier URL have a file of their own.
  bool written = true;
  // Commit stands to the left of written, so one failure does not keep the later children from
  // being committed.
  for (const Ref<IDataItem>& child : ChildrenAs<IDataItem>()) written = child->Commit() == S_OK && written;
  return OkOrFalse(written);
}

HRESULT CC6XFileLayer::Save(IStorage* storage, bool same_as_load) {
  if (!storage) return STG_E_INVALIDPOINTER;

  // The edits are written before the layer's own record, and a failed commit does not stop that
  // record from being saved. modified_ is cleared only when both succeed.
  const bool committed = Commit() == S_OK;
  const bool saved = GroupLayerImpl::Save(storage, same_as_load) == S_OK;
  modified_ = !committed || !saved;
  return OkOrFalse(!modified_);
}

HRESULT CC6XFileLayer::Load(IStorage* storage) {
  HRESULT result = GroupLayerImpl::Load(storage);

  // Opening makes a child find a file that has moved with the document. One that is never drawn would else save the
  // way to the former place.
  for (const Ref<IMapLayer>& child : ChildrenAs<IMapLayer>()) {
    int16_t connected = 0;
    child->ConnectData(&connected);
    if (connected == 0) result = S_FALSE;
    ClassOfChild(child.get());
    MarkMenuAsChild(child.get());
  }

  Source loaded = source();
  // Read after the loop, when the child has had its chance to find a moved file. Without such a
  // child the URL from the record stays.
  if (const auto data = ChildrenAs<IDataItem>(); !data.empty()) data.front()->get_URL(&loaded.url);
  SetSource(loaded);
  return result;
}

// States.

HRESULT CC6XFileLayer::put_LayerState(uint32_t state) {
  AnnounceOldState();
  PassStateToChildren(state);
  info_.state = state;
  StoreProperty(kStateProperty, Variant::UI4(state));
  return S_OK;
}

HRESULT CC6XFileLayer::put_Visible(int32_t visible) {
  AnnounceOldState();
  if (!visible) PassStateToChildren(kLayerInvisible);
  // Any nonzero value gives kLayerVisible, so an editable layer that is told to show itself is no
  // longer editable.
  info_.state = visible ? kLayerVisible : kLayerInvisible;
  StoreProperty("State", Variant::UI4(info_.state));
  return S_OK;
}

HRESULT CC6XFileLayer::RefuseState() {
  AnnounceOldState();
  return S_FALSE;
}

void CC6XFileLayer::PassStateToChildren(uint32_t state) {
  DeactivateChildren();
  // An active child has already been deactivated here, so a state other than these three still has
  // that effect but is not handed down.
  if (state != kLayerInvisible && state != kLayerVisible && state != kLayerEditable) return;

  if (state == kLayerInvisible || source().data_type != LegacyDataType::kRegionFile) {
    for (const Ref<IMapLayer>& child : ChildrenAs<IMapLayer>()) child->put_LayerState(state);
    return;
  }

  // Reached for region files with visible or editable. The child whose class holds regions takes
  // the state; lines and nodes keep theirs, so they stay hidden if they were.
  for (const Ref<ISFeatureLayer>& child : ChildrenAs<ISFeatureLayer>()) {
    const CSpatialCls* const cls = ClassOfChild(child.get());
    if (!cls) return;
    if (cls->GetGeomType() == SimpleGeometry::kRegion) child->put_LayerState(state);
  }
}

void CC6XFileLayer::DeactivateChildren() {
  const Ref<IMap> map = FindAncestor<IMap>(this);
  Ref<IMapLayer> active;
  if (map) map->get_ActiveLayer(&active);
  // active can be set only when there is a map, so map needs no second test. An active layer under
  // another parent is left alone.
  if (active && IsSameObject(ParentOf(active.get()).get(), this)) map->put_ActiveLayer(nullptr);
}

HRESULT CC6XFileLayer::SyncEditLayer(IUnknown* view) {
  for (const Ref<IEditLayer>& child : ChildrenAs<IEditLayer>()) child->SyncEditLayer(view);
  return S_OK;
}

HRESULT CC6XFileLayer::PutEditLayer(IUnknown* view) {
  for (const Ref<IEditLayer>& child : ChildrenAs<IEditLayer>()) child->PutEditLayer(view);
  return S_OK;
}

HRESULT CC6XFileLayer::RemoveFromAllViews() {
  for (const Ref<IEditLayer>& child : ChildrenAs<IEditLayer>()) child->RemoveFromAllViews();
  return S_OK;
}

// Drawing.

HRESULT CC6XFileLayer::Draw(int16_t type, IDisplay* display, ICancel* cancel) {
  if (!display) return S_FALSE;
  return PassesDrawGate(info_, display, ScaleLimits::kBare) ? GroupLayerImpl::Draw(type, display, cancel) : S_OK;
}

HRESULT CC6XFileLayer::DrawThemesPass2(IDisplay* display, ICancel* cancel) {
  if (!IsVisible()) return S_OK;

  for (const Ref<IThemeRender>& child : ChildrenAs<IThemeRender>()) {
    child->DrawThemesPass2(display, cancel);
    // Tested after a child has drawn, so a call that starts out cancelled still draws the first
    // one.
    if (IsCancelled(cancel)) break;
  }
  return S_OK;
}

HRESULT CC6XFileLayer::GetLabelLayer(std::vector<LayerLabelInfo>* layers) {
  if (IsVisible()) GroupLayerImpl::GetLabelLayer(layers);
  return S_FALSE;
}

}  // namespace lumbra
