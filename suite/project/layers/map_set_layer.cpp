/*
 * Draws a map set as sheets. The sheets are not stored: Sheets() looks them up in the database for
 * each drawing and each request for the bounds, so both follow what the dataset holds at that
 * moment. The display mode decides whether contents, frames or both are drawn, and is saved ahead
 * of the base class's fields.
 */
#include "suite/project/layers/map_set_layer.h"

#include "lumbra/document/layer/draw_gate.h"
#include "platform/display/display.h"
#include "platform/display/raster/painter.h"
#include "platform/geodb/classes/table_class.h"
#include "platform/geodb/database.h"

namespace lumbra {
namespace {

constexpr Color kFrameColor{96, 96, 96};
constexpr TextStyle kSheetNameStyle{.color = kFrameColor, .anchor = TextAnchor::kCenter, .halo_width = 1.5};

void DrawFrame(IDisplay& display, const D_RECT& frame, std::string_view name) {
  const D_RECT box = WindowRectOf(display, frame);
  display.GetPainter().DrawRect(box, {kFrameColor});
  // A name as wide as its frame or wider is left out: one of 80 in a box of 60 is not drawn.
  if (MeasureText(name, kSheetNameStyle).Width() < box.Width()) {
    display.GetPainter().DrawText(box.Centre(), name, kSheetNameStyle);
  }
}

}  // namespace

HRESULT CMapSetLayer::get_MapSet(CMapSet** map_set) {
  auto* const opened = dynamic_cast<CMapSet*>(OpenedClass());
  return OkOrFalse(Give(map_set, opened) == S_OK && opened);
}

HRESULT CMapSetLayer::put_DisplayMode(MapSetMode mode) {
  if (mode != MapSetMode::kGraph && mode != MapSetMode::kFrame && mode != MapSetMode::kFrameAndGraph) {
    return E_INVALIDARG;
  }
  modified_ = true;
  return Keep(mode_, mode);
}

std::vector<CMapSetLayer::Sheet> CMapSetLayer::Sheets() {
  std::vector<Sheet> sheets;
  CStoredCls* const map_set = OpenedClass();
  if (!map_set) return sheets;

  const CGDataBase* const database = map_set->GetGDataBase();
  const int32_t dataset_id = map_set->GetDsID();
  for (const ClassInfo& info : database->xcls_GetList()) {
    if (info.dataset_id != dataset_id) continue;

    Sheet sheet{OpenClass(database, info.id)};
    auto* const spatial = dynamic_cast<CSpatialCls*>(sheet.contents.get());
    // Classes without shapes fail the cast, and a range of all zeros counts as empty.
    if (spatial && spatial->GetRange(&sheet.frame) && sheet.frame != D_RECT{}) sheets.push_back(std::move(sheet));
  }
  return sheets;
}

HRESULT CMapSetLayer::Draw(int16_t /*type*/, IDisplay* display, ICancel* cancel) {
  if (!PassesDrawGate(info_, display) || !OpenedClass()) return S_FALSE;
  const std::vector<Sheet> sheets = Sheets();

  DrawResult result = kDrawDone;
  for (const Sheet& sheet : sheets) {
    // Mode 0 draws contents only, 1 frames only, 3 both. A cancelled drawing skips the contents of
    // the remaining sheets.
    if (mode_ != MapSetMode::kFrame && result != kDrawCancelled) result = display->DrawClass(sheet.contents.get());
  }
  // A second pass, so that no sheet's contents cover a frame.
  for (const Sheet& sheet : sheets) {
    if (mode_ != MapSetMode::kGraph) DrawFrame(*display, sheet.frame, sheet.contents->GetSpaceName());
  }
  ReportDrawResult(result, cancel);
  return S_OK;
}

HRESULT CMapSetLayer::GetLayerBound(D_RECT* bound, int32_t* valid) {
  // Starts from nothing and grows by each frame; without sheets it stays invalid, and the caller's
  // bound is left alone.
  D_RECT all = D_RECT::Nothing();
  for (const Sheet& sheet : Sheets()) all.Include(sheet.frame);

  Give(valid, all.IsValid());
  return all.IsValid() ? Give(bound, all) : S_FALSE;
}

HRESULT CMapSetLayer::Load(IStream* stream) {
  MapSetMode mode{};
  // put_DisplayMode refuses a stored value such as 2. It also marks the layer modified, which the
  // base Load clears afterwards.
  const bool whole = stream && ReadFields(*stream, mode) && put_DisplayMode(mode) == S_OK;
  return whole ? ListedClassLayerBase::Load(stream) : S_FALSE;
}

HRESULT CMapSetLayer::Save(IStream* stream, bool clear_dirty) {
  return stream && WriteFields(*stream, mode_) ? ListedClassLayerBase::Save(stream, clear_dirty) : S_FALSE;
}

}  // namespace lumbra
