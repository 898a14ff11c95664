/*
 * Recognises files of older formats, adds layers made from them to a project, and carries data
 * between such files and their layers. AnalyzeKindOf tells a file's kind from its content, and
 * AppendAnalyzedFile puts the analysed layers in a group. ReadOlderData and WriteBackOlderData run
 * the same Exchange in opposite directions. No list of these layers is kept: AnalyzedLayerOf finds
 * them anew among the layers of the project's map.
 */
#include "suite/shell/data/older_data.h"

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/geodb/database.h"
#include "platform/geodb/error.h"
#include "platform/geodb/kinds.h"
#include "platform/legacy/class_backup.h"
#include "platform/legacy/file_content.h"
#include "platform/legacy/map_project.h"
#include "platform/object/text.h"
#include "platform/os/messages.h"

namespace lumbra {
namespace {

using enum AnalyzeKind;

std::optional<AnalyzeKind> KindOfDataFile(LegacyFileType type) {
  switch (type) {
    case LegacyFileType::kPoint:
      return kPointFile;
    case LegacyFileType::kLine:
      return kLineFile;
    case LegacyFileType::kRegion:
      return kRegionFile;
    default:
      return std::nullopt;
  }
}

std::optional<AnalyzeKind> KindOfBackup(const ClassImage& image) {
  if (image.kind == SpaceKind::kAnnotationClass) return kAnnotationBackup;
  if (image.kind != SpaceKind::kSimpleFeatureClass) return std::nullopt;
  // A geometry without a file type is treated as a table, which falls to the default and so gives
  // nothing.
  switch (FileTypeFor(image.kind, image.geometry_type).value_or(LegacyFileType::kTable)) {
    case LegacyFileType::kPoint:
      return kPointBackup;
    case LegacyFileType::kLine:
      return kLineBackup;
    case LegacyFileType::kRegion:
      return kRegionBackup;
    default:
      return std::nullopt;
  }
}

/// A layer that the analysis made, with what exchanges its data with its file.
struct AnalyzedLayer {
  Ref<IMapLayer> layer;
  std::string file;
  AnalyzeKind kind;
};

/// The file and kind of a layer whose class the analysis made; nothing for any other layer.
std::optional<AnalyzedLayer> AnalyzedLayerOf(const Ref<IMapLayer>& layer) {
  const auto login = layer.As<ILayerLogin>();
  const auto data = layer.As<IDataItem>();
  int32_t database_id = 0;
  if (login) login->GetGDBLogInfo(nullptr, &database_id, nullptr, nullptr, nullptr);
  std::string file;
  // The data pointer is tested before it is used. A bare path goes on, while a URL with "://"
  // rules the layer out.
  if (database_id != kTempDatabaseId || !data || data->get_URL(&file) != S_OK || file.empty() ||
      file.find("://") != std::string::npos)
    return std::nullopt;

  std::optional<AnalyzeKind> kind = AnalyzeKindOf(file);
  if (!kind || *kind == kMapProject) return std::nullopt;
  // A point file gives the same kind for its points and its texts, so the layer's own interface
  // has to tell them apart.
  if (*kind == kPointFile && layer.As<IAnnotationLayer>()) kind = kTextsOfPointFile;
  return AnalyzedLayer{layer, file, *kind};
}

/// Answers the files whose exchange failed.
std::vector<std::string> Exchange(CQelProject* project, ExchangeMode mode) {
  Ref<IMap> map;
  Ref<IMapLayer> root;
  // A project without a map, or whose base layer is no group, gives an empty list and therefore no
  // failures.
  const auto group = CXGetMap(project, &map) && map->get_BasicLayer(&root) == S_OK ? root.As<IGroupLayer>() : nullptr;
  std::vector<std::string> failed;
  for (const Ref<IMapLayer>& layer : group ? AllLayersOf(*group) : std::vector<Ref<IMapLayer>>()) {
    const std::optional<AnalyzedLayer> analyzed = AnalyzedLayerOf(layer);
    // A failure is noted and the loop goes on, so one bad file does not keep the others from being
    // exchanged.
    if (analyzed && ExchangeAnalyzeData(mode, layer.get(), analyzed->file, analyzed->kind) != AnalyzeResult::kDone)
      failed.push_back(analyzed->file);
  }
  return failed;
}

}  // namespace

std::optional<AnalyzeKind> AnalyzeKindOf(const std::filesystem::path& file, std::string* why) {
  // Content that can be read settles the matter: if its type is not point, line or region, the
  // answer is nothing, no other format is tried and `why` stays as it was.
  if (const std::optional<LegacyContent> content = LegacyContent::Read(file)) return KindOfDataFile(content->type());
  // Taken before the next attempts, which may replace the last error. It is set even when one of
  // them then succeeds, so it has a meaning just when the answer is nothing.
  if (why) *why = LastGeodbError().reason;
  if (const std::optional<ClassImage> image = Restore(file)) return KindOfBackup(*image);
  if (CMAPPROJECT6x project; project.LoadAPrjv6x(file)) return kMapProject;
  return std::nullopt;
}

int AppendAnalyzedFile(CQelProject* project, std::string_view group, const std::filesystem::path& file,
                       AnalyzeKind kind) {
  Ref<IMapLayer> parent;
  const auto into = CXGetLayer(project, group, &parent) ? parent.As<IGroupLayer>() : nullptr;
  std::vector<Ref<IMapLayer>> layers;
  if (!into || AnalyzeDataFile(file.string(), kind, &layers) != AnalyzeResult::kDone) return 0;

  int appended = 0;
  for (const Ref<IMapLayer>& layer : layers) {
    // A layer that the group refuses is neither announced nor counted, so the answer can be less
    // than the number of layers analysed.
    if (into->Add(layer.get()) != S_OK) continue;
    CXOnAddLayer(project, layer.get());
    ++appended;
  }
  return appended;
}

void ReadOlderData(CQelProject* project) {
  // Filling the layers may mark the project as changed although the user did nothing, so the
  // earlier state is put back afterwards.
  const bool dirty = CXIsDirty(project);
  const std::vector<std::string> failed = Exchange(project, ExchangeMode::kReadToLayer);
  CXSetDirty(project, dirty);
  if (!failed.empty()) _uiMsgWarning("无法读取以下文件:\n" + Join(failed, "\n"));
}

void WriteBackOlderData(CQelProject* project) {
  const std::vector<std::string> failed = Exchange(project, ExchangeMode::kWriteFromLayer);
  if (failed.empty()) return;
  // The layers still hold data that their files lack, so the project must count as unsaved. When
  // all files were written, the mark is left alone.
  CXSetDirty(project, true);
  _uiMsgWarning("以下文件未能写回, 保持原样:\n" + Join(failed, "\n"));
}

}  // namespace lumbra
