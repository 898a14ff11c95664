/*
 * Keeps two states of one service's projection: the settings as exchanged with the server, and the
 * form that the dialogs change. `Init` chooses the server and fills both, `CollectForm` folds the
 * form back into the settings, and `Apply` sends them. The number of control points decides the
 * projection: two or more make a fitted one, while one or none make a Gauss plane with offsets.
 * The server may run ahead of its saved configuration, and `unsaved_` records this so that
 * `Discard` knows whether there is anything to take back.
 */
#include "plugin/shell/projection/projection_editor.h"

#include <fmt/format.h>

#include <cmath>

#include "common/utility/strings.h"
#include "common/utility/value_types.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

constexpr double kRestoreBoxGrowth = 1.2;
// The four fields of a control point, then the x and y offsets as the user typed them, as
// `CollectForm` joins them.
constexpr size_t kReferencePointFields = 6;

// Anything smaller than the least normal double counts as zero, so "0.000" and "-0" do too.
bool ReadsAsZero(std::string_view text) { return std::abs(LeadingDouble(text)) < std::numeric_limits<double>::min(); }

D_RECT SpannedBy(D_DOT a, D_DOT b) {
  D_RECT rect = D_RECT::Around(a);
  rect.Include(b);
  return rect;
}

// A byte order mark would stick to the first number, so it goes first. Lines with fewer than four
// fields are skipped: "116.4,39.9,500,600" gives a point, while "116.4,39.9" and a blank line give
// none.
std::vector<ControlPoint> ParseControlPoints(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  std::vector<ControlPoint> points;
  for (const std::string& line : Split(text, '\n')) {
    std::vector<std::string> fields;
    if (CTSplitString(line, ",", &fields) && fields.size() >= 4) points.push_back(ControlPointOf(fields));
  }
  return points;
}

}  // namespace

bool ProjectionEditor::Init(CQelProject* project, IMapLayer* layer) {
  if (Ref<IMapLayer> root; CXGetLayer(project, kProjectRootPath, &root)) root_ = root.As<IGroupLayer>();

  std::vector<Ref<IMapServer>> servers;
  for (const Ref<IMapLayer>& service : LayersOfKind(root(), LayerKind::kService)) {
    Ref<IMapServer> server;
    service.As<IImageLayer>()->GetServer(&server);
    if (ServiceTypeOf(server.get()).empty()) continue;
    // The server of `layer` goes to the front and the others keep their order. With services A, B
    // and C and the layer B, the list is B, A, C, and B is used.
    servers.insert(service.get() == layer ? servers.begin() : servers.end(), server);
  }
  if (servers.empty()) return false;

  server_ = servers.front();
  // When the settings cannot be read, the form keeps its defaults and the editor still counts as
  // ready.
  if (ReadServiceSettings(server(), &settings_)) LoadForm();
  return true;
}

bool ProjectionEditor::IsUnfitted() const {
  return form_.points.empty() && ReadsAsZero(form_.x_offset) && ReadsAsZero(form_.y_offset);
}

void ProjectionEditor::SetCentralMeridian(double longitude) {
  form_.meridian = DecimalText(CTRound(longitude * 100) / 100.0);
}

void ProjectionEditor::LoadForm() {
  const GaussPlane& plane = settings_.IsFitted() ? settings_.fitted : settings_.gauss;
  // Replaces the whole form, so points and offsets are empty unless a branch below fills them.
  form_ = {.projected = settings_.projected, .ellipsoid = plane.ellipsoid, .meridian = DecimalText(plane.meridian)};
  if (settings_.IsFitted()) form_.points = settings_.pairs;

  // The form shows offsets with the opposite sign of the plane's. With a reference point, the
  // plane's offset also holds the shift found by `FitOffsetsToPoint`, so the user's own offsets
  // are read from the reference point instead; otherwise the next `Apply` would count that shift
  // twice.
  if (settings_.IsFitted() || settings_.reference_point.empty()) {
    form_.x_offset = DecimalText(-plane.offset.x);
    form_.y_offset = DecimalText(-plane.offset.y);
  } else if (const auto fields = Split(settings_.reference_point, ','); fields.size() == kReferencePointFields) {
    form_.points = {ControlPointOf(fields)};
    form_.x_offset = fields[4];
    form_.y_offset = fields[5];
  }
}

void ProjectionEditor::CollectForm() {
  // Subtracting from 0 turns a zero offset into plain 0, where a minus sign would give negative
  // zero.
  const GaussPlane plane{form_.ellipsoid,
                         LeadingDouble(form_.meridian),
                         {0 - LeadingDouble(form_.x_offset), 0 - LeadingDouble(form_.y_offset)}};
  settings_.projected = form_.projected;

  if (form_.points.size() >= 2) {
    settings_.projection = kFittedProjection;
    settings_.fitted = plane;
    settings_.pairs = form_.points;
    return;
  }

  settings_.projection = kGaussProjection;
  settings_.gauss = plane;
  settings_.reference_point.clear();
  if (form_.points.size() == 1) {
    settings_.reference_point =
        fmt::format("{},{},{}", ControlPointText(form_.points[0]), form_.x_offset, form_.y_offset);
    // The first write in `Apply` must project without offsets, or `FitOffsetsToPoint` would
    // measure them as part of the error.
    settings_.gauss.offset = {};
  }
}

// Needs a control point in the form, and the zero offset already on the server. With a typed x
// offset of 10, a map x of 500100 and a projected x of 500000, the result is -10 - 100 = -110.
void ProjectionEditor::FitOffsetsToPoint() {
  const ControlPoint& point = form_.points.front();
  D_DOT projected = point.degrees;
  LbToXy(server(), point.degrees, &projected);
  settings_.gauss.offset = {-LeadingDouble(form_.x_offset) - (point.map.x - projected.x),
                            -LeadingDouble(form_.y_offset) - (point.map.y - projected.y)};
}

bool ProjectionEditor::Apply(Save save) {
  CollectForm();
  const bool written = WriteServiceSettings(server(), settings_);
  // One point takes two writes: the first lets the server project it without offsets, the second
  // sends the offsets found that way.
  if (form_.points.size() == 1) {
    FitOffsetsToPoint();
    WriteServiceSettings(server(), settings_);
  }
  if (std::exchange(cache_stale_, false)) PutServerInfo(server(), "!clearcache");

  unsaved_ = save == Save::kNo;
  return save == Save::kNo || !written || SaveOnServer();
}

bool ProjectionEditor::SaveOnServer() {
  // A failed save leaves the flag set, so `Discard` can still take the changes back.
  unsaved_ = !SendConfigCommand(server(), "!saveconfig");
  if (unsaved_) _uiMsgError("无法保存投影配置。");
  return !unsaved_;
}

void ProjectionEditor::WriteWithoutProjection() {
  // Works on a copy, so the next `Apply` brings back the projection and the restore box.
  ServiceSettings plain = settings_;
  plain.projected = false;
  plain.restore_box = kNoRestoreBox;
  WriteServiceSettings(server(), plain);
  unsaved_ = true;
}

void ProjectionEditor::Discard() {
  if (!std::exchange(unsaved_, false)) return;

  SendConfigCommand(server(), "!reloadconfig");
  PutServerInfo(server(), "!clearcache");
  EHInvalidate();
}

bool ProjectionEditor::ImportConfig(const std::filesystem::path& file, Save save) {
  if (!SendConfigCommand(server(), "!importconfig", Variant::Text(file.string()))) return false;

  // The server has read the file itself, so the settings and the form are fetched from it again.
  // The result tells of the import alone, even when the save after it fails.
  ReadServiceSettings(server(), &settings_);
  LoadForm();
  EHInvalidate();
  unsaved_ = true;
  if (save == Save::kYes) SaveOnServer();
  return true;
}

bool ProjectionEditor::ExportConfig(const std::filesystem::path& file) {
  // The server exports what it holds, so the form has to reach it first, as a preview.
  Apply(Save::kNo);
  return SendConfigCommand(server(), "!exportconfig", Variant::Text(file.string())) && IsFile(file);
}

bool ProjectionEditor::ImportPoints(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return false;

  form_.points = ParseControlPoints(*text);
  // A file without points empties the list, but sends nothing and leaves the meridian alone.
  if (form_.points.empty()) return true;

  D_RECT degrees = D_RECT::Nothing();
  for (const ControlPoint& point : form_.points) degrees.Include(point.degrees);
  // Takes the middle between the outermost longitudes, not their mean: 116.2, 116.3 and 116.6 give
  // 116.4.
  SetCentralMeridian(degrees.Centre().x);
  Apply(Save::kNo);
  EHInvalidate();
  return true;
}

bool ProjectionEditor::ExportPoints(const std::filesystem::path& file) const {
  std::string text;
  for (const ControlPoint& point : form_.points) text += ControlPointText(point) + "\r\n";
  return ReplaceFile(file, text);
}

std::optional<D_RECT> ProjectionEditor::RestoreBox() const {
  const std::vector<double> numbers = RestoreBoxNumbers(settings_.restore_box);
  if (numbers.empty()) return std::nullopt;

  // The text runs west, north, east, south, as `SetRestoreBox` writes it. "116 40 117 39" gives
  // the corners (116, 39) and (117, 40).
  D_DOT south_west{numbers[0], numbers[3]};
  D_DOT north_east{numbers[2], numbers[1]};
  LbToXy(server(), south_west, &south_west);
  LbToXy(server(), north_east, &north_east);
  return SpannedBy(south_west, north_east);
}

void ProjectionEditor::SetRestoreBox(const D_RECT& rect) {
  D_DOT north_west{rect.xmin, rect.ymax};
  D_DOT south_east{rect.xmax, rect.ymin};
  XyToLb(server(), north_west, &north_west);
  XyToLb(server(), south_east, &south_east);

  // A rectangle shrunk to a point or a line in degrees is stored as no box at all. The server
  // hears of either at the next `Apply`.
  if (north_west.x == south_east.x || north_west.y == south_east.y) {
    settings_.restore_box = kNoRestoreBox;
  } else {
    settings_.restore_box = fmt::format("{} {} {} {}", DecimalText(north_west.x), DecimalText(north_west.y),
                                        DecimalText(south_east.x), DecimalText(south_east.y));
  }
}

bool ProjectionEditor::SetRestoreBoxFromVector() {
  const std::optional<D_RECT> bound = VectorLayersBound(root());
  if (!bound) return false;

  CRectD box(*bound);
  box.ZoomSize(kRestoreBoxGrowth, kRestoreBoxGrowth);
  // Centres the grown box on the bound again, so that opposite margins are equal.
  box.CenterRect(bound->Centre().x, bound->Centre().y);
  SetRestoreBox(box);
  return true;
}

}  // namespace lumbra
