#pragma once

#include <filesystem>

#include "plugin/shell/projection/layer_kinds.h"
#include "plugin/shell/projection/service_access.h"

namespace lumbra {

class CQelProject;

/// What the user sees and changes in the settings dialog.
struct ProjectionForm {
  bool projected = false;
  std::string ellipsoid{kEllipsoids[0].name};
  std::string meridian = DecimalText(kDefaultMeridian);
  std::string x_offset;
  std::string y_offset;
  std::vector<ControlPoint> points;
};

/// Edits the projection of a map's service layers through one of their servers. What it writes without saving is a
/// preview, which `Discard` takes back. Without a server, nothing is sent anywhere.
class ProjectionEditor {
 public:
  enum class Save : bool { kNo, kYes };

  /// Works through the server of `layer`, or else the map's first. False when the map has none.
  bool Init(CQelProject* project, IMapLayer* layer);

  IMapServer* server() const { return server_.get(); }
  IGroupLayer* root() const { return root_.get(); }
  ProjectionForm& form() { return form_; }
  const ProjectionForm& form() const { return form_; }

  /// Neither control points nor offsets yet.
  bool IsUnfitted() const;
  /// To two decimals.
  void SetCentralMeridian(double longitude);
  /// The next `Apply` has the server drop its tiles.
  void MarkCacheStale() { cache_stale_ = true; }

  /// Writes the form to the server. False when it should have been saved and was not; the user has then been told.
  bool Apply(Save save);
  /// Previews the service in its own plane, for picking a place in it.
  void WriteWithoutProjection();
  void Discard();

  bool ImportConfig(const std::filesystem::path& file, Save save);
  bool ExportConfig(const std::filesystem::path& file);
  /// False, and no change, when the file cannot be read.
  bool ImportPoints(const std::filesystem::path& file);
  bool ExportPoints(const std::filesystem::path& file) const;

  bool HasRestoreBox() const { return !settings_.restore_box.empty() && settings_.restore_box != kNoRestoreBox; }
  /// In the map's coordinates.
  std::optional<D_RECT> RestoreBox() const;
  void SetRestoreBox(const D_RECT& rect);
  /// Somewhat more than the vector layers' bound. False when they have none.
  bool SetRestoreBoxFromVector();

 private:
  void LoadForm();
  void CollectForm();
  /// Finds the offsets that bring the one control point onto its twin, while the server projects without any.
  void FitOffsetsToPoint();
  bool SaveOnServer();

  Ref<IGroupLayer> root_;
  Ref<IMapServer> server_;
  ServiceSettings settings_;
  ProjectionForm form_;
  bool cache_stale_ = false;
  bool unsaved_ = false;
};

}  // namespace lumbra
