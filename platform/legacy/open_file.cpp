/*
 * Keeps an older data file open as classes of a scratch database and writes them back on commit.
 * Open shares one object per path within a thread, Load makes the classes from the content read,
 * and Commit gathers them into new content. Two marks tell whether object and file agree: the
 * count of edits and the file's write time, which NoteFileIsCurrent takes together after a load or
 * a write. For regions, TraceBoundaries then refills the lines and nodes in a second database.
 */
#include "platform/legacy/open_file.h"

#include <atomic>
#include <map>

#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/sets/sets.h"
#include "platform/geodb/tools/edit_control.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

int16_t NextHandle() {
  static std::atomic<uint32_t> given;
  // Runs from 1 to 32767 and starts over: a count of 32766 gives 32767, and the next gives 1
  // again. Handles can therefore repeat in a long run.
  return static_cast<int16_t>(given++ % INT16_MAX + 1);
}

fs::file_time_type WriteTimeOf(const fs::path& file) {
  std::error_code error;
  // With an error code, a missing file gives the lowest possible time instead of an exception.
  return fs::last_write_time(file, error);
}

/// Fills `traced` with the regions as `Elements` shows them, each with its region's record.
template <class Elements>
bool Trace(CTableCls& regions, CTableCls& traced) {
  Elements elements;
  if (!regions.att_Select(nullptr, &elements) || !traced.Clear()) return false;

  auto& shapes = static_cast<CSFeatureCls&>(traced);
  CRecord record;
  for (int32_t at = elements.MoveFirst(); at >= 0; at = elements.MoveNext()) {
    const Feature* feature = elements.att_Get(kCurrentObject, &record) ? elements.ReadFeature() : nullptr;
    if (!feature) continue;

    const CGeomBase& shape = feature->shape.get();
    const bool is_line = shape.Family() == GeomFamily::kLine;
    if (!(is_line ? shapes.line_Append(shape, &record, nullptr) : shapes.pnt_Append(shape, &record, nullptr))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<OpenLegacyFile> OpenLegacyFile::Open(const fs::path& file) {
  std::error_code error;
  const fs::path path = fs::weakly_canonical(file, error);

  thread_local std::map<fs::path, std::weak_ptr<OpenLegacyFile>> open;
  // The lookup below adds an empty entry for an unknown path; if the load then fails, this clears
  // it at the next call.
  std::erase_if(open, [](const auto& known) { return known.second.expired(); });
  const std::shared_ptr<OpenLegacyFile> known = open[path].lock();
  // A file that has changed on disk is read anew, unless the open object has unsaved edits, which
  // take precedence.
  if (known && (known->written_ == WriteTimeOf(path) || known->HasUnsavedChanges())) return known;

  const std::optional<LegacyContent> content = LegacyContent::Read(path);
  if (!content) return nullptr;

  const auto opened = std::make_shared<OpenLegacyFile>(path, content->type());
  if (!opened->Load(*content)) return nullptr;
  // Noted only after a complete load, and weakly, so the callers alone keep the file open.
  open[path] = opened;
  return opened;
}

OpenLegacyFile::OpenLegacyFile(fs::path file, LegacyFileType type)
    : file_(std::move(file)), type_(type), handle_(NextHandle()) {}

bool OpenLegacyFile::Load(const LegacyContent& content) {
  const std::string name = file_.filename().string();
  if (!database_.OpenScratch()) return false;

  for (const ClassImage& part : content.parts()) {
    if (!parts_.emplace_back(CreateFromImage(part, &database_, name))) return false;
  }
  // Taken after the classes are made, so that making them does not count as an unsaved edit.
  NoteFileIsCurrent();
  if (type_ != LegacyFileType::kRegion) return true;

  const ClassImage& regions = content.FirstPart();
  const auto create = [&](int16_t geometry_type, const char* suffix) {
    // The regions' own structure, because Trace appends each region's record to the lines and
    // nodes as it is.
    const ClassImage empty{regions.kind, geometry_type, regions.structure, regions.symbol_scale, regions.srs};
    return CreateFromImage(empty, &boundary_database_, name + suffix);
  };
  boundary_database_.OpenScratch();
  lines_ = create(SimpleGeometry::kLine, "_line");
  nodes_ = create(SimpleGeometry::kPoint, "_node");
  return lines_ && nodes_ && TraceBoundaries();
}

bool OpenLegacyFile::TraceBoundaries() {
  const auto trace = [&] {
    Transaction transaction(&boundary_database_);
    return Trace<CArcSet>(*parts_.front(), *lines_) && Trace<CDotSet>(*parts_.front(), *nodes_) && transaction.Commit();
  };

  const bool traced = AllowEdits(boundary_database_, true) && trace();
  // AllowEdits stands first so that editing is locked again even when tracing failed.
  return AllowEdits(boundary_database_, false) && traced;
}

CTableCls* OpenLegacyFile::FindClass(int32_t kind, int16_t geometry_type) {
  if (type_ == LegacyFileType::kRegion && kind == SpaceKind::kSimpleFeatureClass) {
    if (geometry_type == SimpleGeometry::kLine) return lines_.get();
    if (geometry_type == SimpleGeometry::kPoint) return nodes_.get();
  }

  for (const std::unique_ptr<CTableCls>& part : parts_) {
    if (part->GetSpaceType() == kind) return part.get();
  }
  return nullptr;
}

bool OpenLegacyFile::HasUnsavedChanges() const { return CountEdits(database_) != saved_edits_; }

bool OpenLegacyFile::Commit() {
  if (!HasUnsavedChanges()) return true;

  std::optional<LegacyContent> content = LegacyContent::Of(*parts_.front());
  // The front part made the content, with an empty counterpart for a point file; the back part now
  // takes that place. A failure at any step leaves the marks alone, so the edits still count as
  // unsaved.
  if (!content || (parts_.size() > 1 && !content->ReplacePart(*parts_.back())) || !content->Write(file_)) return false;

  NoteFileIsCurrent();
  if (type_ == LegacyFileType::kRegion) TraceBoundaries();  // The file is saved whatever becomes of these.
  return true;
}

void OpenLegacyFile::NoteFileIsCurrent() {
  saved_edits_ = CountEdits(database_);
  written_ = WriteTimeOf(file_);
}

}  // namespace lumbra
