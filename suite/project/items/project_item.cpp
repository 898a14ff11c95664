#include "suite/project/items/project_item.h"

#include <fmt/format.h>

#include <map>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/document/node/node_link.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/database.h"
#include "suite/project/items/node_types.h"
#include "suite/project/layers/class_url.h"
#include "suite/project/stored_project.h"

namespace lumbra {
namespace {

/// Each is also the name of a property that reads and sets the layer's own setting.
constexpr std::string_view kMirroredKeys[] = {kNameKey, kStateKey, kMinScaleKey, kMaxScaleKey};

/// Observers hear of every write, also of one that changes nothing.
void Update(CDcNode& node, std::string_view key, std::string_view value) {
  if (node.GetValue(key) != value) node.SetValue(key, value);
}

void SetNodeType(CDcNode& node, std::string_view type) {
  Update(node, kNodeTypeKey, type);
  Update(node, kMenuKey, MenuFileOf(type));
}

template <class Layer, class Class>
CStoredCls* ClassThrough(IMapLayer& layer, HRESULT (Layer::*get_class)(Class**)) {
  Class* opened = nullptr;
  if (const auto typed = As<Layer>(&layer)) (typed.get()->*get_class)(&opened);
  return opened;
}

CStoredCls* ClassHeldBy(IMapLayer& layer) {
  if (auto* held = ClassThrough(layer, &ISFeatureLayer::get_SFeatureClass)) return held;
  if (auto* held = ClassThrough(layer, &IFeatureLayer::get_FeatureClass)) return held;
  if (auto* held = ClassThrough(layer, &IAnnotationLayer::get_AnnotationClass)) return held;

  // A file stands for its first shapes: a point file's texts come before them.
  const auto file = As<I6XFileLayer>(&layer);
  if (!file) return nullptr;
  for (const Ref<IMapLayer>& part : ChildLayersOf(*file)) {
    if (part.As<ISFeatureLayer>()) return ClassHeldBy(*part);
  }
  return nullptr;
}

void DescribeSource(CGDataBase* database, tagQelDataItem& record) {
  const CGDBServer* const server = database ? database->GetGDBServer() : nullptr;
  if (!server) return;

  record.server = server->GetSvrName();
  record.database = database->GetName();
  record.user = server->GetLogin().user;
  record.password = server->GetLogin().password;
}

struct SubType {
  std::string name;
  bool on = true;
};
using SubTypes = std::map<int32_t, SubType>;

SubTypes StoredSubTypes(const StoredNode* stored) {
  SubTypes sub_types;
  if (!stored) return sub_types;

  for (const StoredNode& child : stored->children) {
    const bool on = LayerStateOfWord(child.Value(kStateKey)) != kLayerInvisible;
    sub_types[LeadingInteger(child.Value(kSubCodeKey))] = {child.Value(kNameKey), on};
  }
  return sub_types;
}

/// The layer's numbers, of which those that were off `earlier` are switched off again.
SubTypes LoadedSubTypes(IDataLayer& numbers, const SubTypes& earlier) {
  for (const auto& [number, sub_type] : earlier) {
    if (!sub_type.on) numbers.TurnOnOffLayer(number, false);
  }

  SubTypes sub_types;
  tag_LayerControlOper entry;
  for (int32_t index = 0; numbers.GetLayerNoInfo(index, &entry) == S_OK; ++index) {
    std::string name;
    numbers.GetLayerName(entry.layer_no, &name);
    sub_types[entry.layer_no] = {name.empty() ? fmt::format("子类型 {}", entry.layer_no) : name, entry.on != 0};
  }
  return sub_types;
}

void SetSwitch(CDcNode& node, bool on) {
  Update(node, kStateKey, *LayerStateWord(on ? kLayerVisible : kLayerInvisible));
}

}  // namespace

ProjectItem::ProjectItem(Ref<IMapLayer> layer, std::string path) : layer_(std::move(layer)), path_(std::move(path)) {}

ProjectItem::~ProjectItem() = default;

void ProjectItem::Bind(CDataCenter& center, const StoredNode* stored, const ProjectItem* network) {
  node_.Create(&center, path_);
  if (stored) {
    for (const auto& [key, value] : stored->values) node_.SetValue(key, value);
  }

  if (const auto bindable = layer_.As<IDcNodeItem>()) {
    bindable->Attach(&center, path_, /*check_url=*/0);
  } else {
    for (const std::string_view key : kMirroredKeys) {
      if (std::string value; node_.GetValue(key, &value)) SetPropertyOf(layer_.get(), key, Variant::Text(value));
    }
  }
  Describe(network);
}

void ProjectItem::Describe(const ProjectItem* network) {
  // While its data is missing, a layer keeps the type that it was saved with.
  const std::string_view type = NodeTypeOf(*layer_, OpenedClass(), network != nullptr);
  const std::string earlier = NodeType();
  SetNodeType(node_, type == kUnknownNode && IsLayerNodeType(earlier) ? earlier : type);
  Update(node_, kLayerClassKey, LayerClassOf(*layer_).ToString());
  Mirror();
  // A layer of a network that did not open has no URL of its own, and lacks its data for the network's reason.
  why_no_network_ = network ? network->WhyDataIsMissing() : "";
}

void ProjectItem::Unbind(CDataCenter& center) {
  if (const auto bindable = layer_.As<IDcNodeItem>()) bindable->Detach(&center);
  node_.Delete();
}

void ProjectItem::ListSubTypes(CDataCenter& center, const StoredNode* stored) {
  const auto numbers = layer_.As<IDataLayer>();
  if (!numbers) return;

  // While the data is missing, the stored sub-types stay, so that saving does not lose their switches.
  SubTypes sub_types = StoredSubTypes(stored);
  if (numbers->LoadLayerNumbers() == S_OK) sub_types = LoadedSubTypes(*numbers, sub_types);

  for (CDcNode& earlier : node_.GetChildren()) earlier.Delete();
  for (const auto& [number, sub_type] : sub_types) {
    CDcNode node;
    node.Create(&center, DcPathJoin(path_, fmt::format("s{}", number)));
    node.SetValue(kNameKey, sub_type.name);
    node.SetValue(kSubCodeKey, std::to_string(number));
    SetNodeType(node, kSubTypeNode);
    SetSwitch(node, sub_type.on);
  }
}

void ProjectItem::Mirror() {
  for (const std::string_view key : kMirroredKeys) {
    // A state that has no word reads as a number, or as nothing, and nodes keep neither.
    const Variant setting = PropertyOf(layer_.get(), key);
    if (setting.type() == VT_BSTR || setting.type() == VT_R8) Update(node_, key, setting.ToText().value_or(""));
  }

  const std::string url = DataUrlOf(layer_.get());
  Update(node_, kUrlProperty, url.empty() ? UrlWithoutLogin(node_.GetURL()) : url);
  MirrorSubTypes();
}

void ProjectItem::MirrorSubTypes() {
  const auto numbers = layer_.As<IDataLayer>();
  if (!numbers) return;

  for (CDcNode& sub_type : node_.GetChildren()) {
    int32_t on = 0;
    if (numbers->GetLayerOnOff(LeadingInteger(sub_type.GetValue(kSubCodeKey)), &on) == S_OK) SetSwitch(sub_type, on);
  }
}

const tagQelDataItem& ProjectItem::Record() {
  record_ = {LayerNameOf(*layer_), path_};
  if (CStoredCls* const opened = OpenedClass()) {
    record_.kind = tagQelDataItem::kClass;
    record_.type_code = opened->GetSpaceType();
    record_.object = opened;
    DescribeSource(opened->GetGDataBase(), record_);
  } else {
    record_.why_no_data = WhyDataIsMissing();
  }
  return record_;
}

std::string ProjectItem::NodeType() const { return node_.GetValue(kNodeTypeKey); }

bool ProjectItem::LacksData(std::string* why) {
  const bool lacks = layer_.As<IDataItem>() && NodeType() != kServiceNode && !OpenedClass();
  if (lacks && why) *why = WhyDataIsMissing();
  return lacks;
}

/// The layer does not say why, but opening its data again does.
const std::string& ProjectItem::WhyDataIsMissing() const {
  return own_class_url_.empty() ? why_no_network_ : why_no_own_class_;
}

CStoredCls* ProjectItem::OpenedClass() {
  if (CStoredCls* const held = ClassHeldBy(*layer_)) return held;

  if (const std::string url = DataUrlOf(layer_.get()); url != own_class_url_) {
    why_no_own_class_.clear();
    own_class_ = OpenClassAt(url, &why_no_own_class_);
    own_class_url_ = url;
  }
  return own_class_.get();
}

}  // namespace lumbra
