/*
 * Moves classes between data files and the layers that show them. Both entry functions look the
 * kind up in kExchanged: AnalyzeDataFile makes new layers and fills them, while
 * ExchangeAnalyzeData fills or writes back a layer that the caller has. Every class read goes into
 * one temporary database, and the layer receives only the IDs of database and class, by which
 * WriteFromLayer finds the class again.
 */
#include "lumbra/layers/legacy/file_analysis.h"

#include <algorithm>

#include "common/utility/paths.h"
#include "common/utility/pending_operations.h"
#include "common/utility/temporary_database.h"
#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/layers/legacy/file_name.h"
#include "platform/legacy/class_backup.h"
#include "platform/legacy/map_project.h"
#include "platform/object/class_registry.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

using enum AnalyzeKind;
using Layers = std::vector<Ref<IMapLayer>>;

/// The class that a kind of analysis exchanges.
struct Exchanged {
  AnalyzeKind kind;
  int32_t class_kind;
  LegacyFileType file_type;  ///< Stands for the geometry, also of a backup.

  // Relies on the order of AnalyzeKind, where the backups follow all the file kinds. kDatabase is
  // higher still but has no entry in kExchanged.
  bool IsBackup() const { return kind >= kPointBackup; }
  bool Fits(int32_t other_kind, int16_t geometry_type) const {
    // Both tests are needed: the points and the texts of a point file share the type kPoint and
    // differ only in class kind.
    return other_kind == class_kind && FileTypeFor(other_kind, geometry_type) == file_type;
  }
};

// The order matters. AnalyzeMapProject takes the first entry with an item's file type, so kPoint
// must meet kPointFile before the texts and the backups.
constexpr Exchanged kExchanged[] = {
    {kPointFile, SpaceKind::kSimpleFeatureClass, LegacyFileType::kPoint},
    {kLineFile, SpaceKind::kSimpleFeatureClass, LegacyFileType::kLine},
    {kRegionFile, SpaceKind::kSimpleFeatureClass, LegacyFileType::kRegion},
    {kTextsOfPointFile, SpaceKind::kAnnotationClass, LegacyFileType::kPoint},
    {kPointBackup, SpaceKind::kSimpleFeatureClass, LegacyFileType::kPoint},
    {kLineBackup, SpaceKind::kSimpleFeatureClass, LegacyFileType::kLine},
    {kRegionBackup, SpaceKind::kSimpleFeatureClass, LegacyFileType::kRegion},
    {kAnnotationBackup, SpaceKind::kAnnotationClass, LegacyFileType::kPoint},
};

/// How a new layer is shown.
struct Showing {
  uint32_t state = kLayerVisible;
  double min_scale = 0;
  double max_scale = 0;
};

const Exchanged* FindExchanged(AnalyzeKind kind) {
  const auto found = std::ranges::find(kExchanged, kind, &Exchanged::kind);
  // Null for kMapProject and kDatabase, which exchange no single class.
  return found == std::end(kExchanged) ? nullptr : found;
}

AnalyzeResult ResultOf(bool done) { return done ? AnalyzeResult::kDone : AnalyzeResult::kFailed; }

/// It is never given back: a layer may open its class, or be written back, at any later time.
CGDataBase* TemporaryDatabase() {
  // A local static is made at the first call, even when threads race for it, and every later call
  // gives the same database.
  static const CQelTempGDataBase kTaken;
  return kTaken.get();
}

std::optional<ClassImage> ReadImage(const std::filesystem::path& file, const Exchanged& exchanged) {
  if (exchanged.IsBackup()) return Restore(file);

  const std::optional<LegacyContent> content = LegacyContent::Read(file);
  // An older file can hold several parts, such as points and texts, so the class kind picks one. A
  // backup is restored as one class, and ReadToLayer checks whether it fits.
  const ClassImage* const part = content ? content->FindPart(exchanged.class_kind) : nullptr;
  return part ? std::optional(*part) : std::nullopt;
}

bool ReadToLayer(IUnknown* layer, std::string_view path, const Exchanged& exchanged) {
  const auto login = As<ILayerLogin>(layer);
  const std::optional<ClassImage> image = ReadImage(NativePath(path), exchanged);
  // All checks come before the class is created, so a wrong or unreadable file leaves both the
  // layer and the database untouched.
  if (!login || !image || !exchanged.Fits(image->kind, image->geometry_type)) return false;

  // A new GUID as the name lets the same file be read twice without the classes colliding.
  const std::unique_ptr<CTableCls> cls = CreateFromImage(*image, TemporaryDatabase(), Guid::Create().ToString());
  if (!cls) return false;

  // The class object is released on return; the layer keeps only the IDs and opens the class by
  // them later.
  login->SetGDBLogInfo("", kTempDatabaseId, "", "", cls->GetSpaceID());
  if (const auto data = As<IDataItem>(layer)) data->put_URL(path);  // A bare path is kept, and opens nothing.
  return true;
}

bool WriteIntoOlderFile(CTableCls& cls, std::string_view path) {
  const std::string copy = std::string(path) + '~';
  std::optional<LegacyContent> content = LegacyContent::Read(NativePath(path));
  // The steps run from left to right and stop at the first failure: the copy is made before the
  // file is written, and the class takes its place in the content read from the file before that
  // content goes back.
  if (!content || !CTCopyPath(path, copy) || !content->ReplacePart(cls) || !content->Write(NativePath(path))) {
    return false;
  }

  // Reached only when the file has been written in full, as until then the copy is the way back.
  CTRemovePath(copy, /*keep_pending=*/false);
  return true;
}

bool WriteFromLayer(IUnknown* layer, std::string_view path, const Exchanged& exchanged) {
  int32_t database_id = 0;
  int32_t class_id = 0;
  if (const auto login = As<ILayerLogin>(layer))
    login->GetGDBLogInfo(nullptr, &database_id, nullptr, nullptr, &class_id);
  // The ID of another database's class may name an unrelated one here.
  if (database_id != kTempDatabaseId) return false;

  const std::unique_ptr<CStoredCls> opened = OpenClass(TemporaryDatabase(), class_id);
  // The cast gives null both for a class that did not open and for one that is not spatial, so one
  // test covers the two.
  auto* const cls = dynamic_cast<CSpatialCls*>(opened.get());
  // Keeps a class of lines, for example, from being written as kPointFile.
  if (!cls || !exchanged.Fits(cls->GetSpaceType(), cls->GetGeomType())) return false;
  return exchanged.IsBackup() ? Backup(*cls, NativePath(path)) : WriteIntoOlderFile(*cls, path);
}

Ref<IMapLayer> CreateAnalyzeLayer(std::string_view name, int32_t class_kind, const Showing& showing) {
  const bool shows_texts = class_kind == SpaceKind::kAnnotationClass;
  // Texts need a layer class of their own; points, lines and regions share one.
  const auto layer = CreateInstance<IMapLayer>(shows_texts ? CLSID_AnnotationLayer : CLSID_SFeatureLayer);
  if (!layer) return nullptr;

  layer->put_LayerName(name);
  layer->put_LayerState(showing.state);
  layer->put_MinScale(showing.min_scale);
  layer->put_MaxScale(showing.max_scale);
  return layer;
}

void AnalyzeFile(std::string_view path, const Exchanged& exchanged, const Showing& showing, Layers& layers) {
  layers.push_back(CreateAnalyzeLayer(FileNameOfPath(path), exchanged.class_kind, showing));
  // The result is ignored on purpose: the layer stays in the list, named after its file, even
  // without data.
  ReadToLayer(layers.back().get(), path, exchanged);
  // Goes one level deep only, since the second call has the kind kTextsOfPointFile. Both layers
  // get the same name and showing.
  if (exchanged.kind == kPointFile) AnalyzeFile(path, *FindExchanged(kTextsOfPointFile), showing, layers);
}

bool AnalyzeMapProject(std::string_view path, Layers& layers) {
  constexpr uint32_t kStates[] = {kLayerInvisible, kLayerVisible, kLayerEditable, kLayerActive};
  CMAPPROJECT6x project;
  if (!project.LoadAPrjv6x(NativePath(path))) return false;

  uint32_t state = kLayerVisible;  // An item whose state is unknown follows the one before.
  for (const MapProjectItem& item : project.items) {
    // Done before the file type is looked at, so an item that makes no layer still sets the state
    // for those after it. States 1, 7, 2 give visible, visible, editable.
    if (item.state >= 0 && item.state < std::ssize(kStates)) state = kStates[item.state];

    const auto file = std::ranges::find(kExchanged, item.type, &Exchanged::file_type);
    if (file != std::end(kExchanged)) AnalyzeFile(item.file_name, *file, {state, item.min_rate, item.max_rate}, layers);
  }
  return true;
}

}  // namespace

AnalyzeResult AnalyzeDataFile(std::string_view path, AnalyzeKind kind, Layers* layers) {
  // Texts alone make no layers here, because they come with the points of kPointFile.
  const Exchanged* const file = kind == kTextsOfPointFile ? nullptr : FindExchanged(kind);
  if (!file && kind != kMapProject) return AnalyzeResult::kDone;

  // Layers are gathered here first, so a failure leaves the caller's list alone; success replaces
  // its contents.
  Layers made;
  if (!layers || (!file && !AnalyzeMapProject(path, made))) return AnalyzeResult::kFailed;
  if (file) AnalyzeFile(path, *file, {}, made);
  *layers = std::move(made);
  return AnalyzeResult::kDone;
}

AnalyzeResult ExchangeAnalyzeData(ExchangeMode mode, IUnknown* layer, std::string_view path, AnalyzeKind kind) {
  const Exchanged* const exchanged = FindExchanged(kind);
  // Of the kinds without an entry only kDatabase succeeds; a map project cannot be exchanged with
  // a single layer.
  if (!exchanged) return ResultOf(kind == kDatabase);

  const bool writes = mode == ExchangeMode::kWriteFromLayer;
  return ResultOf(writes ? WriteFromLayer(layer, path, *exchanged) : ReadToLayer(layer, path, *exchanged));
}

}  // namespace lumbra
