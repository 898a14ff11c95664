#include "apps/site/diameter_grades.h"

#include <cmath>
#include <optional>

#include "apps/site/new_map.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "platform/geodb/records/structure.h"
#include "platform/geometry/rect.h"
#include "plugin/netlayer/grading/grade_computation.h"
#include "plugin/netlayer/grading/grade_storage.h"
#include "plugin/netlayer/grading/layering_field.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {
namespace {

// The scales of the grades follow the network's size in map units, so that they hold in metres, feet or degrees:
// a screen of this many pixels across the whole network shows only the largest pipes,
constexpr double kWholeViewPixels = 2000;
// and a view of a fiftieth of the network shows them all, even a tile this many pixels wide.
constexpr double kCloserIn = 50;
constexpr double kSmallestViewPixels = 256;

/// The first field that holds numbers under one of the usual names of a pipe's diameter.
std::optional<CFIELD_HEAD> DiameterFieldOfClass(CSFeatureCls* cls) {
  CATT_STRU fields;
  if (!cls || !cls->att_GetStru(&fields)) return std::nullopt;
  for (int32_t index = 0; index < fields.FieldCount(); ++index) {
    const CFIELD_HEAD& field = *fields.Field(index);
    if (IsDiameterField(field.name) && IsNumberField(field.type)) return field;
  }
  return std::nullopt;
}

std::optional<CFIELD_HEAD> DiameterFieldOf(const std::vector<CSFeatureCls*>& pipes) {
  for (CSFeatureCls* const cls : pipes) {
    if (std::optional<CFIELD_HEAD> field = DiameterFieldOfClass(cls)) return field;
  }
  return std::nullopt;
}

double EdgeOf(const Grades& grades, size_t entry) { return grades.entries[entry].value.ToDouble().value_or(0); }

/// Whether each of the preset's grades, from its largest edge down to below its smallest, holds diameters.
bool SpansAllGrades(const Grades& descending, const ValueRange& range) {
  return !descending.entries.empty() && range.maximum >= EdgeOf(descending, 0) &&
         range.minimum < EdgeOf(descending, descending.entries.size() - 1);
}

void ComputeBySegments(Grades& grades, std::span<CSFeatureCls* const> pipes, DiameterPreset preset) {
  // Segments are never refused: only one grade for each value can have too many.
  Require(!ComputeGrades(grades, pipes, preset).has_value(), "grade the pipes by " + grades.field.name);
}

/// Each edge's grade joins a fixed factor closer in than the one before it, from the whole network's view on.
void FollowExtent(Grades& grades, const D_RECT& extent) {
  const double size = std::max(extent.Width(), extent.Height());
  if (!(size > 0) || grades.entries.empty()) return;

  const double first = kWholeViewPixels / size;
  const double last = kCloserIn * kSmallestViewPixels / size;
  const double steps = static_cast<double>(grades.entries.size() - 1);
  for (size_t i = 0; i < grades.entries.size(); ++i) {
    grades.entries[i].scale = steps > 0 ? first * std::pow(last / first, static_cast<double>(i) / steps) : last;
  }
}

D_RECT ExtentOf(IMapLayer& network) {
  D_RECT extent;
  int32_t valid = 0;
  network.GetLayerBound(&extent, &valid);
  return valid ? extent : D_RECT::Nothing();
}

}  // namespace

bool HasDiameterField(CSFeatureCls& pipes) { return DiameterFieldOfClass(&pipes).has_value(); }

bool GradeNetworkByDiameter(IMapLayer& network) {
  IGroupLayer& group = *As<IGroupLayer>(&network);
  const std::vector<CSFeatureCls*> pipes = LineClassesOf(group);
  const std::optional<CFIELD_HEAD> diameter = DiameterFieldOf(pipes);
  if (!diameter) return false;

  Grades grades{.field = {diameter->name, diameter->type}, .mode = BySegment, .order = BySegmentDesc};
  Grades preset = grades;
  ComputeBySegments(preset, pipes, DiameterPreset::kAllowed);
  if (SpansAllGrades(preset, GetFieldValueRange(pipes, grades.field.name))) {
    grades = std::move(preset);
  } else {
    ComputeBySegments(grades, pipes, DiameterPreset::kIgnored);
  }
  FollowExtent(grades, ExtentOf(network));

  Ref<IQelNetLayeringOptions> options;
  As<IQelNetLayer>(&network)->get_LayeringOptions(&options);
  options->put_Enable(true);
  SaveGrades(grades, *options, group);
  return true;
}

}  // namespace lumbra
