/*
 * Reads and writes the project's file formats. A node tree is XML alone, from which the layers are
 * made anew; the other two are compound files in which the map stores its own layers, and the
 * project format adds an XML stream with the node tree. Read fills the stored tree and the pairing
 * first, then binds the root and lets the items follow. Write goes the other way: it describes the
 * project, then saves.
 */
#include "lumbra/document/class_ids.h"
#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/os/files.h"
#include "platform/os/xml.h"
#include "platform/storage/persist.h"
#include "suite/project/open_project.h"

namespace lumbra {
namespace {

constexpr std::string_view kProjectStream = "QelProject";

/// Layers over files find them, and store the way to them, from here.
std::string AbsolutePathText(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::absolute(file, error).string();
}

/// For a file that gave no bytes.
ProjectReadFailure MissingOrUnreadable(const std::filesystem::path& file) {
  return IsFile(file) ? ProjectReadFailure::kUnreadable : ProjectReadFailure::kMissing;
}

}  // namespace

ProjectFormat FormatOfFile(const std::filesystem::path& file) {
  const std::string extension = ToLower(file.extension().string());
  if (extension == ".map") return ProjectFormat::kMapDocument;
  return extension == ".xml" ? ProjectFormat::kNodeTree : ProjectFormat::kProject;
}

void OpenProject::SetPath(std::string_view path) {
  path_ = path;
  document_->put_PathName(AbsolutePathText(NativePath(path)));
}

std::optional<ProjectReadFailure> OpenProject::Read(const std::filesystem::path& file,
                                                    std::vector<std::string>* losses) {
  const ItemList::OwnChange own(items_);
  const auto root = items_.LayerAt(kProjectRootPath).As<IGroupLayer>();
  StoredProject stored;
  NodePairing pairing;

  if (FormatOfFile(file) == ProjectFormat::kNodeTree) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return MissingOrUnreadable(file);
    // Broken XML counts as damaged; sound XML that holds no project gets its own answer below.
    if (!CXMLDocment().Parse(*bytes)) return ProjectReadFailure::kDamaged;
    std::optional<StoredProject> parsed = StoredProject::FromXml(*bytes);
    if (!parsed) return ProjectReadFailure::kNotAProject;
    stored = std::move(*parsed);
    *losses = pairing.RebuildLayers(*root, stored.root);
  } else {
    if (const auto failure = ReadMapDocument(file, &stored, losses)) return failure;
    // Appended, because ReadMapDocument may already have put a loss in the list.
    for (const std::string& name : pairing.PairLoadedLayers(*root, stored.root)) losses->push_back(name);
  }

  main_storage = UrlWithoutLogin(stored.main_storage);
  recent_range = stored.recent_range;
  BindRoot(stored.root);
  // The pairing points into the local stored tree, so the items must take their settings before
  // this method returns.
  items_.Synchronize(pairing);
  return std::nullopt;
}

std::optional<ProjectReadFailure> OpenProject::ReadMapDocument(const std::filesystem::path& file, StoredProject* stored,
                                                               std::vector<std::string>* losses) {
  Ref<IStorage> storage;
  switch (OpenCompoundFile(file, &storage)) {
    case S_OK:
      break;
    case STG_E_FILENOTFOUND:
      return MissingOrUnreadable(file);
    // Here the file exists but is not a compound file.
    case STG_E_FILEALREADYEXISTS:
      return ProjectReadFailure::kNotAProject;
    default:
      return ProjectReadFailure::kDamaged;
  }

  SetPropertyOf(map_.get(), kDocumentPathProperty, Variant::Text(AbsolutePathText(file)));
  const bool whole = map_.As<IPersistStorage>()->Load(storage.get()) == S_OK;
  // A load that failed partway is still accepted when at least one child came through.
  if (!whole && ChildItemsOf(map_.get()).empty()) {
    // A map document carries the map's class. Another program's compound file does not.
    return storage->Stat().class_id == CLSID_Map ? ProjectReadFailure::kDamaged : ProjectReadFailure::kNotAProject;
  }
  // Replaced only once the load has given something, so a failed read leaves the earlier storage
  // in place for saving.
  loaded_ = storage;

  // A file without this stream leaves the stored tree empty: no layer finds a node, and no loss is
  // reported for that.
  if (Ref<IStream> stream; storage->OpenStream(kProjectStream, &stream) == S_OK) {
    const std::optional<StoredProject> parsed = StoredProject::FromXml(BytesOf(*stream));
    if (!parsed) losses->push_back("工程设置");
    *stored = parsed.value_or(StoredProject{});
  }
  return std::nullopt;
}

bool OpenProject::Write(const std::filesystem::path& file, ProjectFormat format) {
  const ItemList::OwnChange own(items_);
  const std::string xml = Describe().ToXml();
  if (format == ProjectFormat::kNodeTree) return ReplaceFile(file, xml);

  // Layers store the way to their files from the document's path, so it names the target during
  // the save; SetPath then puts the project's own path back, as writing does not move the project
  // to the new file.
  document_->put_PathName(AbsolutePathText(file));
  const bool written = WriteMapDocument(file, format == ProjectFormat::kProject ? std::optional(xml) : std::nullopt);
  SetPath(std::string(path_));
  return written;
}

bool OpenProject::WriteMapDocument(const std::filesystem::path& file, const std::optional<std::string>& project_xml) {
  const Ref<IStorage> storage = CreateCompoundFile(file);
  // The order matters: the copy brings the old contents, the map writes over them, and the copied
  // project stream is then removed, so a plain map document ends up without one. Commit comes last
  // and is not reached after a failed step.
  if (loaded_->CopyTo(storage.get()) != S_OK) return false;
  if (map_.As<IPersistStorage>()->Save(storage.get(), /*same_as_load=*/true) != S_OK) return false;

  storage->DestroyElement(kProjectStream);
  if (project_xml && OpenOrCreateStream(*storage, kProjectStream)->Write(*project_xml) != S_OK) return false;
  return storage->Commit() == S_OK;
}

StoredProject OpenProject::Describe() {
  // Synchronizing first lets the nodes follow the layers; mirroring then brings their values up to
  // date before the tree is read.
  items_.Synchronize();
  for (const auto& item : items_.all()) item->Mirror();

  CDcNode root;
  root.Open(&center_, kProjectRootPath);
  return {main_storage, recent_range, StoredNode::Of(root)};
}

}  // namespace lumbra
