#include "lumbra/feature/simple/display_options.h"

#include "platform/framework/document_item.h"

namespace lumbra {
namespace {

template <class Record>
void Publish(IDocumentItem& layer, SpareSymbol<Record>& symbol) {
  layer.SetProperty(symbol.switch_name, Variant::Bool(symbol.used));
  layer.SetProperty(symbol.record_name, Variant::Address(&symbol.record));
}

void Publish(IDocumentItem& layer, const ScaleOption& option) {
  layer.SetProperty(option.switch_name, Variant::Bool(option.used));
  layer.SetProperty(option.scale_name, Variant::R8(option.scale));
}

template <class Record>
void Read(IDocumentItem& layer, SpareSymbol<Record>& symbol) {
  symbol.used = IsSwitchedOn(PropertyOf(&layer, symbol.switch_name));
}

void Read(IDocumentItem& layer, ScaleOption& option) {
  option.switch_read = PropertyOf(&layer, option.switch_name);
  option.scale_read = PropertyOf(&layer, option.scale_name);
  option.used = IsSwitchedOn(option.switch_read);
  if (option.scale_read.type() == VT_R8) option.scale = option.scale_read.real();
}

/// The options together with what only their stream holds.
struct OptionsStream {
  DisplayOptions& options;
  StoredRenderer renderer;
  std::string relative_path;
};

template <class Archive>
void Transfer(Archive& ar, OptionsStream& stream) {
  constexpr size_t kPathWidth = 260;
  DisplayOptions& options = stream.options;

  ar(options.transparency, options.point, options.line, options.region);
  ar(options.region_fill, options.region_border, options.direction);
  ar(options.symbols_shown, options.sizes_grow, options.pens_grow, options.axis_points);
  ar(stream.renderer, options.no_symbols, options.constant_size, GbkText<kPathWidth>(stream.relative_path));
  ar(StoredAs<int32_t>(options.reduce_lines), options.reduce_step);
}

}  // namespace

template <class Archive, class Record>
void Transfer(Archive& ar, SpareSymbol<Record>& symbol) {
  ar(StoredAs<int32_t>(symbol.used), symbol.record);
}

template <class Archive>
void Transfer(Archive& ar, ScaleOption& option) {
  ar(StoredAs<int32_t>(option.used), option.scale);
}

void DisplayOptions::ReadFrom(IDocumentItem& layer) {
  transparency = PropertyOf(&layer, kTransparencyProperty).Low16();
  region_fill = static_cast<RegionFill>(PropertyOf(&layer, kRegionFillProperty).Low16());
  Read(layer, point);
  Read(layer, line);
  Read(layer, region);
  Read(layer, direction);
  for (DriverChoice* choice : {&symbols_shown, &sizes_grow, &pens_grow, &axis_points}) choice->ReadFrom(layer);
  Read(layer, no_symbols);
  Read(layer, constant_size);

  const Variant step = PropertyOf(&layer, kReduceLineStep);
  reduce_lines = IsSwitchedOn(PropertyOf(&layer, kReduceLinesProperty));
  reduce_step = step.type() == VT_I4 ? static_cast<int32_t>(step.integer()) : kDefaultReduceStep;
}

void DisplayOptions::PublishTo(IDocumentItem& layer) {
  layer.SetProperty(kTransparencyProperty, Variant::I2(transparency));
  Publish(layer, point);
  Publish(layer, line);
  Publish(layer, region);
  layer.SetProperty(kRegionFillProperty, Variant::I2(static_cast<int16_t>(region_fill)));
  layer.SetProperty(kRegionBorderProperty, Variant::Address(&region_border));
  Publish(layer, direction);
  for (DriverChoice* choice : {&symbols_shown, &sizes_grow, &pens_grow, &axis_points}) choice->PublishTo(layer);
  layer.SetProperty(kCustomRenderProperty, Variant::Unknown(renderer.AsOption().object().get()));
  Publish(layer, no_symbols);
  Publish(layer, constant_size);
}

std::string DisplayOptions::Store(const std::string& relative_path) {
  return ToBytes(OptionsStream{*this, renderer.Stored(), relative_path});
}

void DisplayOptions::Restore(std::string_view bytes, IDocumentItem& layer, std::string* relative_path) {
  reduce_lines = false;
  reduce_step = kDefaultReduceStep;
  OptionsStream stream{*this, {}, *relative_path};
  ReadOver(bytes, stream);

  *relative_path = stream.relative_path;
  renderer.Install(Variant::Unknown(stream.renderer.Create().get()), &layer);
  layer.SetProperty(kReduceLinesProperty, Variant::Bool(reduce_lines));
  layer.SetProperty(kReduceLineStep, Variant::I4(reduce_step));
}

}  // namespace lumbra
