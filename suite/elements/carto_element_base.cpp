#include "suite/elements/carto_element_base.h"

#include "platform/display/display.h"
#include "platform/storage/archive.h"
#include "suite/elements/scoped_smoothing.h"

namespace lumbra {
namespace {

/// Between the border and the element, in pixels.
constexpr double kPadding = 8;

}  // namespace

template <class Archive>
void Transfer(Archive& ar, CartoElementBase::Settings& settings) {
  ar(Signature{"LCE1"}, CountedText(settings.name), settings.bound, settings.visible, settings.fast_draw,
     settings.framed, settings.zoom_mode);
}

CartoElementBase::CartoElementBase(const Guid& class_id, Drs_Type type, std::string_view name)
    : class_id_(class_id), type_(type), settings_{std::string(name)} {}

HRESULT CartoElementBase::Draw(IDisplay* display, const D_RECT& envelope) {
  if (!display || !settings_.visible) return S_FALSE;

  const D_RECT panel = WindowRectOf(*display, envelope);
  const D_RECT box = panel.Grown(-kPadding);
  if (!(box.Width() > 0 && box.Height() > 0)) return S_FALSE;

  Painter& painter = display->GetPainter();
  if (settings_.framed || HasBackground()) painter.FillRect(panel, kWhite);
  if (settings_.framed) painter.DrawRect(panel, {kBlack});

  const ScopedSmoothing smoothing(painter, !settings_.fast_draw);
  Paint(*display, box);
  return S_OK;
}

HRESULT CartoElementBase::Load(IStream* stream) {
  if (!stream) return S_FALSE;

  Reader reader(*stream);
  Settings settings;
  if (!reader(settings)) return S_FALSE;

  settings_ = std::move(settings);
  LoadContent(reader);
  dirty_ = false;
  return OkOrFalse(reader.ok());
}

HRESULT CartoElementBase::Save(IStream* stream, bool clear_dirty) {
  Writer writer;
  writer(settings_);
  SaveContent(writer);
  if (!stream || !writer.WriteTo(*stream)) return S_FALSE;

  if (clear_dirty) dirty_ = false;
  return S_OK;
}

}  // namespace lumbra
