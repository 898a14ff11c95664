#pragma once

#include <string>
#include <vector>

#include "platform/display/raster/color.h"
#include "suite/elements/carto_element_base.h"

namespace lumbra {

/// One row of a legend: a swatch and what it stands for.
struct LegendEntry {
  enum class Swatch : uint8_t { kPoint, kLine, kRegion };

  std::string label;
  Swatch swatch = Swatch::kLine;
  COLORREF color = 0;

  friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

struct ILegend : Interface<"91D4F2A7-5B38-4E6C-A0F9-27C6E8B3D514"_guid> {
  virtual HRESULT get_Entries(std::vector<LegendEntry>* entries) = 0;
  virtual HRESULT put_Entries(std::vector<LegendEntry> entries) = 0;
};

/// Its name as a heading, and below it as many entries as fit.
class CLegend final : public Object<CLegend, CartoElementBase, ILegend> {
 public:
  CLegend() : CartoElementBase(CLSID_Legend, CARTO_LEGEND, "图例") {}

  HRESULT get_Entries(std::vector<LegendEntry>* entries) override { return Give(entries, entries_); }
  HRESULT put_Entries(std::vector<LegendEntry> entries) override { return Change(entries_, std::move(entries)); }

 private:
  void Paint(IDisplay& display, const D_RECT& box) override;
  /// A swatch of a white road must show.
  bool HasBackground() const override { return true; }
  void LoadContent(Reader& reader) override;
  void SaveContent(Writer& writer) const override;

  std::vector<LegendEntry> entries_;
};

}  // namespace lumbra
