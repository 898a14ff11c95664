/*
 * Holds the projection settings of the open site and moves them between an XML file, a draft and
 * the active set. Changes take effect through ActivateDraft, which also drops the cached plane, so
 * that the next call to Plane builds one from the new settings. Reading a file ends in the same
 * step.
 */
#include "suite/tiles/projection_config.h"

#include "platform/object/text.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

constexpr std::string_view kRootName = "TileProjection";

std::filesystem::path StoredFile() { return SettingsFolder() / "TileProjection.xml"; }

ServiceSettings Defaults() {
  const GaussPlane plane{std::string(kEllipsoids[0].name), kDefaultMeridian, {}};
  return {.projection = std::string(kGaussProjection), .gauss = plane, .fitted = plane};
}

}  // namespace

ProjectionConfig& ProjectionConfig::OfSite() {
  static ProjectionConfig config;
  // exchange stores the current folder and returns the one before it, so the settings are read
  // again just when the site has changed since the last call.
  if (std::exchange(config.site_, SiteFolder()) != SiteFolder()) config.Reload();
  return config;
}

std::shared_ptr<TilePlane> ProjectionConfig::Plane() {
  if (!plane_) plane_ = std::make_shared<TilePlane>(active_);
  return plane_;
}

void ProjectionConfig::ActivateDraft() {
  active_ = draft_;
  plane_ = nullptr;
}

void ProjectionConfig::Reload() {
  if (Import(StoredFile())) return;
  draft_ = Defaults();
  ActivateDraft();
}

bool ProjectionConfig::Save() const { return Export(StoredFile()); }

bool ProjectionConfig::Import(const std::filesystem::path& file) {
  CXMLDocment document;
  if (!document.Open(file) || document.Root().Name() != kRootName) return false;

  // Entries are set on a fresh copy of the defaults. A key that the file lacks thus gets its
  // default, not its present value, and a refused key returns before the draft is touched.
  ServiceSettings settings = Defaults();
  for (const CXMLNode& entry : document.Root().Children()) {
    if (!settings.Set(entry.Name(), Variant::Text(Trim(entry.Text())))) return false;
  }
  draft_ = std::move(settings);
  ActivateDraft();
  return true;
}

bool ProjectionConfig::Export(const std::filesystem::path& file) const {
  CXMLDocment document;
  CXMLNode root = document.CreateRoot(kRootName);
  // Draft keys that have not been activated are not written.
  for (const auto& [key, value] : active_.Values()) root.AppendChild(key, value.ToText().value_or(""));
  return document.Save(file, {.indented = true});
}

}  // namespace lumbra
