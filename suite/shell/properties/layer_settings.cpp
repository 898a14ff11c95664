/*
 * Moves settings between a layer and the pages that edit them. A constructor copies the layer's
 * values out, the page changes the copy, and `WriteTo` checks it and puts it back, returning an
 * empty string on success or a message for the user. `IsFor` has to be true before construction,
 * since the constructors use the layer's interfaces without testing them again. Several types also
 * keep `written_`, the values last read or written, so that only real changes reach the layer.
 */
#include "suite/shell/properties/layer_settings.h"

#include <array>
#include <tuple>

#include "common/utility/url_login.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/feature/topological/feature_layer_operations.h"
#include "platform/display/display.h"
#include "platform/display/labels/label_spec.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/conditions/condition.h"
#include "platform/object/text.h"
#include "suite/shell/layer_editing.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

constexpr std::string_view kCrossedScales = "最大显示比率不能小于最小显示比率。";

/// Null for another kind of layer, and while the class does not open.
CSpatialCls* FeaturesOf(IMapLayer& layer) {
  CSFeatureCls* simple = nullptr;
  CFeatureCls* topological = nullptr;
  if (const auto shown = As<ISFeatureLayer>(&layer)) shown->get_SFeatureClass(&simple);
  if (const auto shown = As<IFeatureLayer>(&layer)) shown->get_FeatureClass(&topological);
  // The cast gives both arms of the conditional a common type, as the two classes are related only
  // through `CSpatialCls`.
  return simple ? static_cast<CSpatialCls*>(simple) : topological;
}

// Null for a layer with neither interface, which is what `LabelPageSettings::IsFor` tests.
Ref<ILabelInfo> LabelsOf(IMapLayer& layer) {
  Ref<ILabelInfo> labels;
  if (const auto shown = As<ISFeatureLayer>(&layer)) shown->get_LabelInfo(&labels);
  if (const auto shown = As<IFeatureLayer>(&layer)) shown->get_LabelInfo(&labels);
  return labels;
}

/// The fields of the class that hold no bytes and are not hidden: those that a person can name.
std::vector<std::string> FieldsOf(CSpatialCls* cls) {
  CATT_STRU structure;
  if (cls) cls->att_GetStru(&structure);
  std::vector<std::string> fields;
  for (const CFIELD_HEAD& head : structure.fields) {
    if (!HoldsBytes(head.type) && !(head.flags & CFIELD_HEAD::kHidden)) fields.push_back(head.name);
  }
  return fields;
}

/// Calls `visit` with the interface through which the layer keeps its login, if it has one.
bool WithLogin(IMapLayer& layer, auto visit) {
  // The two interfaces are visited through a generic callable, so the methods used in `visit` must
  // exist under the same names in both. `ILayerLogin` wins if a layer has both. The comma discards
  // the visitor's result and reports that it ran.
  if (const auto login = As<ILayerLogin>(&layer)) return visit(*login), true;
  if (const auto features = As<IFeatureLayer>(&layer)) return visit(*features), true;
  return false;
}

std::vector<LabelKind> LabelKindsOf(const CSpatialCls* cls) {
  // A null class and a geometry that is not listed both end in the default with three kinds. The
  // list is thus not empty, which `kinds_.front()` relies on.
  switch (cls ? cls->GetGeomType() : 0) {
    case SimpleGeometry::kPoint:
    case FeatureGeometry::kPoint:
      return {LabelKind::kPoint};
    case SimpleGeometry::kLine:
    case FeatureGeometry::kLine:
      return {LabelKind::kLine};
    case SimpleGeometry::kRegion:
    case FeatureGeometry::kRegion:
      return {LabelKind::kRegion};
    default:
      return {LabelKind::kPoint, LabelKind::kLine, LabelKind::kRegion};
  }
}

/// Calls `visit` with the name of each symbol record's property and with the record.
void ForEachRecord(DisplayOptions& options, auto visit) {
  visit(options.point.record_name, options.point.record);
  visit(options.line.record_name, options.line.record);
  visit(options.region.record_name, options.region.record);
  visit(options.direction.record_name, options.direction.record);
  visit(kRegionBorderProperty, options.region_border);
}

// The pointers lead into `options` and hold only as long as it does.
std::array<DriverChoice*, 4> ChoicesOf(DisplayOptions& options) {
  return {&options.symbols_shown, &options.sizes_grow, &options.pens_grow, &options.axis_points};
}

}  // namespace

// The braces fill `Values` by position, so its name and state must stay the first two members.
GeneralSettings::GeneralSettings(IMapLayer& layer) : values{LayerNameOf(layer), LayerStateOf(layer)} {
  layer.get_MinScale(&values.scales.minimum);
  layer.get_MaxScale(&values.scales.maximum);
  layer.get_SymbolScale(&values.symbol_scale);
  // Taken after the last read; a value read later would look like a change made by the user.
  written_ = values;

  if (const auto data = As<IDataItem>(&layer)) data->get_URL(&source);
  // The login is cut out because the general page shows this text.
  source = UrlWithoutLogin(source);
}

std::string GeneralSettings::WriteTo(IMapLayer& layer) {
  // The checks come before the first write, so a refusal leaves the layer as it was. They look
  // only at changed values: a blank name or crossed limits that the layer already had do not block
  // other edits. Limits of 2 and 1 are refused, while 2 and 2 pass.
  if (values.name != written_.name && Trim(values.name).empty()) return "图层名称不能为空。";
  if (values.scales != written_.scales && values.scales.maximum < values.scales.minimum) {
    return std::string(kCrossedScales);
  }

  if (values.name != written_.name) layer.put_LayerName(Trim(values.name));
  // Goes through the shell call because a change of state also concerns the edit lists and, for
  // the active state, another layer.
  if (values.state != written_.state) EHSetLayerState(&layer, values.state);
  if (values.scales.minimum != written_.scales.minimum) layer.put_MinScale(values.scales.minimum);
  if (values.scales.maximum != written_.scales.maximum) layer.put_MaxScale(values.scales.maximum);
  if (values.symbol_scale != written_.symbol_scale) layer.put_SymbolScale(values.symbol_scale);
  written_ = values;
  return {};
}

bool DisplaySettings::IsFor(IMapLayer& layer) { return As<ISFeatureLayer>(&layer) && As<IDocumentItem>(&layer); }

DisplaySettings::DisplaySettings(IMapLayer& layer) {
  // Without an open class `geometry` stays 0, and `Holds` then accepts any kind.
  if (const CSpatialCls* const cls = FeaturesOf(layer)) geometry = cls->GetGeomType();

  options.ReadFrom(*As<IDocumentItem>(&layer));
  ForEachRecord(options, [&]<class Record>(std::string_view name, Record& copy) {
    // The property holds the address of the layer's own record. Copying it keeps edits away from
    // the layer until `WriteTo`; if there is no such record, the copy in `options` stays as it is.
    if (const Record* const record = PropertyOf(&layer, name).address<Record>()) copy = *record;
  });
  for (DriverChoice* choice : ChoicesOf(options)) {
    // Turns a choice that is not made into -1, the list entry that follows the map. `WriteTo` does
    // the reverse.
    if (!choice->Chosen()) choice->value = -1;
  }
}

bool DisplaySettings::Holds(int16_t kind) const {
  // Relies on point and region being the lowest and highest of the simple kinds. For a class of
  // lines only the first test can be true; a geometry of 0 falls below the range, so the answer is
  // yes for any kind.
  return geometry == kind || geometry < SimpleGeometry::kPoint || geometry > SimpleGeometry::kRegion;
}

std::string DisplaySettings::WriteTo(IMapLayer& layer) {
  IDocumentItem& item = *As<IDocumentItem>(&layer);

  // The layer keeps its own records. Setting their properties again makes it write them to its node.
  ForEachRecord(options, [&]<class Record>(std::string_view name, const Record& copy) {
    const Variant property = PropertyOf(&layer, name);
    // Copies into the layer's record first and sets the property only if that succeeded.
    if (Give(property.address<Record>(), copy) == S_OK) item.SetProperty(name, property);
  });
  for (DriverChoice* choice : ChoicesOf(options)) {
    // 0 is a choice too, an explicit no, so only a negative value leaves the matter to the map.
    // `used` must be set before publishing, as the page does not keep it up to date.
    choice->used = choice->value >= 0;
    choice->PublishTo(item);
  }
  for (const ScaleOption& option : {options.no_symbols, options.constant_size}) {
    // The scale is stored even when its switch is off, so that it is there when the switch is
    // turned on again.
    item.SetProperty(option.switch_name, Variant::Bool(option.used));
    item.SetProperty(option.scale_name, Variant::R8(option.scale));
  }

  // The switches are apart from the records written above, so a symbol that is off still keeps its
  // record. This page has no `written_`: everything is set at each call.
  item.SetProperty(options.point.switch_name, Variant::Bool(options.point.used));
  item.SetProperty(options.line.switch_name, Variant::Bool(options.line.used));
  item.SetProperty(options.region.switch_name, Variant::Bool(options.region.used));
  item.SetProperty(options.direction.switch_name, Variant::Bool(options.direction.used));
  item.SetProperty(kTransparencyProperty, Variant::I2(options.transparency));
  item.SetProperty(kRegionFillProperty, Variant::I2(static_cast<int16_t>(options.region_fill)));
  item.SetProperty(kReduceLinesProperty, Variant::Bool(options.reduce_lines));
  item.SetProperty(kReduceLineStep, Variant::I4(options.reduce_step));
  return {};
}

bool LabelPageSettings::IsFor(IMapLayer& layer) { return static_cast<bool>(LabelsOf(layer)); }

LabelPageSettings::LabelPageSettings(IMapLayer& layer) {
  CSpatialCls* const cls = FeaturesOf(layer);
  kinds_ = LabelKindsOf(cls);

  const Ref<ILabelInfo> labels = LabelsOf(layer);
  enabled = labels->IsEnabled();
  avoids_points = labels->NeedsPointRects();
  level = labels->GetLevel();
  // The kind set last may be one that the class cannot hold. If it is points and the class holds
  // lines, the count is 0 and the record for lines is read instead.
  const bool set_last_is_held = std::ranges::count(kinds_, labels->GetKind()) > 0;
  record = *labels->GetRecord(set_last_is_held ? labels->GetKind() : kinds_.front());
  fields = FieldsOf(cls);
}

std::string LabelPageSettings::WriteTo(IMapLayer& layer) {
  // Checked only for labels that are on, so labels can be turned off while the spec is still blank
  // or unreadable.
  if (enabled && (record.spec.empty() || ParseLabelItems(record.spec).empty())) return "请选择标注字段。";
  if (enabled && record.max_scale < record.min_scale) return std::string(kCrossedScales);

  const Ref<ILabelInfo> labels = LabelsOf(layer);
  labels->SetEnabled(enabled);
  labels->SetNeedsPointRects(avoids_points);
  labels->SetLevel(level);
  // One record goes to each kind in the list. While the class does not open that means points,
  // lines and regions alike, replacing records that differed.
  for (const LabelKind kind : kinds_) labels->SetRecord(kind, record);
  return {};
}

bool FilterSettings::IsFor(IMapLayer& layer) { return static_cast<bool>(As<ILayerFilter>(&layer)); }

FilterSettings::FilterSettings(IMapLayer& layer) : fields(FieldsOf(FeaturesOf(layer))) {
  const auto filter = As<ILayerFilter>(&layer);
  filter->GetAttCondition(&values.condition);

  int16_t mode = 0;
  int16_t flag = 0;
  // Starts inverted, with a minimum of 1 above a maximum of 0. If the layer has no rectangle to
  // fill in, the test below finds 1 <= 0 false and takes the filter as not rectangular.
  values.rectangle = D_RECT{1, 1, 0, 0};
  filter->GetSpaRectCondition(&values.rectangle, &mode, &flag);
  values.by_rectangle = values.rectangle.xmin <= values.rectangle.xmax;
  if (values.by_rectangle) {
    values.by_bounds = mode != 0;
    values.inside_only = flag != 0;
  } else {
    // Offers the current view as a first proposal. The snapshot below is taken after this, so the
    // proposal alone does not count as a change.
    CLGetCurrRect(&values.rectangle);
    CPolygon polygon;
    has_polygon_ = filter->GetSpaCondition(&polygon, &mode) == S_OK && !polygon.IsEmpty();
  }
  written_ = values;
}

std::string FilterSettings::WriteTo(IMapLayer& layer) {
  // Works on a copy, so that a refusal leaves the user's text as typed.
  Values typed = values;
  typed.condition = Trim(typed.condition);
  // A saved condition that was not touched is not parsed again, and an empty one passes, which
  // clears the filter.
  if (typed.condition != written_.condition && !typed.condition.empty() && !Condition::Parse(typed.condition)) {
    return "过滤条件无法识别: " + typed.condition;
  }
  if (!typed.by_rectangle && written_.by_rectangle) return "空间过滤条件不能去除，只能更改其范围。";
  const D_RECT& area = typed.rectangle;
  // The test is strict on both axes: x from 0 to 10 with y from 5 to 5 is refused for having no
  // height. Written as a negation, it also refuses coordinates that are not numbers.
  if (typed.by_rectangle && !(area.xmin < area.xmax && area.ymin < area.ymax)) {
    return "过滤范围的最小坐标须小于最大坐标。";
  }

  const auto filter = As<ILayerFilter>(&layer);
  if (typed.condition != written_.condition) filter->SetAttCondition(typed.condition);
  const auto spatial = [](const Values& v) {
    return std::tie(v.by_rectangle, v.rectangle, v.by_bounds, v.inside_only);
  };
  // The rectangle and its two options go to the layer in one call, so a change in one of them
  // sends them together. With the switch off nothing is sent, and a saved polygon stays.
  if (typed.by_rectangle && spatial(typed) != spatial(written_)) {
    filter->SetSpaRectCondition(&area, typed.by_bounds, typed.inside_only);
  }
  written_ = values = typed;
  return {};
}

bool NoteSettings::IsFor(IMapLayer& layer) { return static_cast<bool>(As<IFeatureLayer>(&layer)); }

NoteSettings::NoteSettings(IMapLayer& layer) : fields(FieldsOf(FeaturesOf(layer))) {
  const auto features = As<IFeatureLayer>(&layer);
  int32_t shown = 0;
  features->get_DynamicNote(&shown);
  values.shown = shown != 0;
  features->GetDynNoteInfo(&values.field, &values.mode, &values.font, &values.size, &values.colour);
  // Not every layer of features need offer this interface; without it the mode stays 0 and
  // `WriteTo` skips it.
  if (const auto operations = As<IFeatureLayerOperations>(&layer)) operations->get_DisplayMode(&values.display_mode);
  written_ = values;
}

std::string NoteSettings::WriteTo(IMapLayer& layer) {
  if (values.shown && Trim(values.field).empty()) return "请选择注记字段。";

  const auto features = As<IFeatureLayer>(&layer);
  if (values.shown != written_.shown) features->put_DynamicNote(values.shown);
  // The layer takes these five values in a single call, so they are compared as a group and sent
  // together.
  const auto note = [](const Values& v) { return std::tie(v.field, v.mode, v.font, v.size, v.colour); };
  if (note(values) != note(written_)) {
    features->SetDynNoteInfo(values.field, values.mode, values.font, values.size, values.colour);
  }
  const auto operations = As<IFeatureLayerOperations>(&layer);
  if (operations && values.display_mode != written_.display_mode) operations->put_DisplayMode(values.display_mode);
  written_ = values;
  return {};
}

bool LoginSettings::IsFor(IMapLayer& layer) {
  // An empty visitor asks only whether one of the login interfaces is there.
  return WithLogin(layer, [](auto&) {});
}

LoginSettings::LoginSettings(IMapLayer& layer) {
  // Lives only in this constructor; of the stored password the object keeps just whether there was
  // one.
  std::string password;
  WithLogin(layer, [&](auto& login) {
    login.GetGDBLogInfo(&values.server, &values.database_id, &values.login, &password, &values.class_id);
  });
  has_password_ = !password.empty();
  written_ = values;
}

std::string LoginSettings::WriteTo(IMapLayer& layer) {
  Values typed = values;
  typed.server = Trim(typed.server);
  typed.login = Trim(typed.login);
  // Compared after trimming, so added spaces are no change. Returning here avoids a reconnection
  // when nothing was edited, and lets an untouched layer pass without a server.
  if (typed == written_ && new_password.empty()) return {};
  if (typed.server.empty()) return "请填写数据服务器。";
  if (typed.database_id < 0 || typed.class_id < 0) return "数据库与类的编号不能为负。";

  // An empty optional, unlike an empty string, says that the stored password is to stay.
  const OptionalText password = new_password.empty() ? OptionalText{} : OptionalText{new_password};
  WithLogin(layer, [&](auto& login) {
    if (typed.server != written_.server) login.put_DataSource(typed.server);
    login.SetGDBLogInfo(typed.server, typed.database_id, typed.login, password, typed.class_id);
    int16_t connected = 0;
    // The answer is not used: the new login is kept whether or not the layer connects.
    login.ConnectData(&connected);
  });
  if (password) has_password_ = true;
  // Cleared so that applying the page again does not send the password a second time.
  new_password.clear();
  written_ = values = typed;
  return {};
}

}  // namespace lumbra
