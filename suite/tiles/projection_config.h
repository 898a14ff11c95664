#pragma once

#include <filesystem>
#include <memory>

#include "suite/tiles/tile_plane.h"

namespace lumbra {

/// The settings that all tile services of a site share, so that a base layer and its overlay move together. They exist
/// three times: as stored, as active, and as the draft that single keys are written to.
class ProjectionConfig {
 public:
  /// That of the open site.
  static ProjectionConfig& OfSite();

  ServiceSettings& draft() { return draft_; }
  const ServiceSettings& active() const { return active_; }
  /// That of the active settings. Whoever holds it keeps it when they change.
  std::shared_ptr<TilePlane> Plane();

  void ActivateDraft();
  /// Returns to the stored settings, or without any to the defaults.
  void Reload();
  bool Save() const;

  /// Activates the settings of a file, without storing them. A bad file changes nothing.
  bool Import(const std::filesystem::path& file);
  bool Export(const std::filesystem::path& file) const;

 private:
  std::filesystem::path site_;
  ServiceSettings draft_;
  ServiceSettings active_;
  std::shared_ptr<TilePlane> plane_;
};

}  // namespace lumbra
