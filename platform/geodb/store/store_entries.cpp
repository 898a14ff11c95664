/*
 * Keeps the in-memory map of classes in step with the tables of a GeoPackage file. Load rebuilds
 * the map from two sources: the rows that Save wrote, and the tables that gpkg_contents lists
 * beside them. Add and Remove change the file and the map together inside Edit. Removal marks an
 * entry and leaves it in the map, so whoever still holds its shared pointer can see the mark,
 * while the lookups pass over it. An empty table name stands for a class without a data table, and
 * several steps depend on that.
 */
#include <algorithm>

#include "platform/geodb/store/package.h"
#include "platform/geodb/store/store.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

constexpr std::string_view kClassesTable = "gpkgext_lumbra_classes";
constexpr std::string_view kDatabaseTable = "gpkgext_lumbra_database";
constexpr const char* kOwnSchema = R"sql(
CREATE TABLE gpkgext_lumbra_database (guid TEXT NOT NULL, last_class_id INTEGER NOT NULL);
CREATE TABLE gpkgext_lumbra_classes (
  id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, name TEXT NOT NULL, table_name TEXT NOT NULL, details BLOB NOT NULL,
  UNIQUE (kind, name));
)sql";

/// A table that another program made is numbered from here by its row in the contents, which needs no writing.
constexpr int32_t kFirstForeignId = 1'000'000;

bool HasGeometry(int32_t kind) {
  return kind == SpaceKind::kSimpleFeatureClass || kind == SpaceKind::kFeatureClass ||
         kind == SpaceKind::kAnnotationClass || kind == SpaceKind::kDynamicClass || kind == SpaceKind::kDressClass;
}

// A type for which FamilyOf finds a family is kept. Otherwise the two feature kinds fall back to
// their widest type, and the other kinds keep the given value even though it has no family.
int16_t UsableGeometryType(const ClassInfo& info) {
  if (FamilyOf(info)) return info.geometry_type;
  if (info.kind == SpaceKind::kSimpleFeatureClass) return SimpleGeometry::kMixed;
  return info.kind == SpaceKind::kFeatureClass ? int16_t{FeatureGeometry::kAny} : info.geometry_type;
}

/// The role of each part is its kind.
std::vector<NetworkMember> AddCadParts(Store& store, const ClassInfo& whole, const CATT_STRU& structure) {
  // Runs inside the Edit of the Add that creates the whole. Each part passes through Add itself
  // and so gets its own ID, table and row; none of the three kinds is a CAD class, so the
  // recursion stops after one level.
  std::vector<NetworkMember> parts;
  for (const int32_t kind : {SpaceKind::kDressClass, SpaceKind::kSimpleFeatureClass, SpaceKind::kAnnotationClass}) {
    // Names need to be unique within a kind, so the three parts may share one. If "Roads_CAD" is
    // taken in a kind, that part becomes "Roads_CAD_", and so on until the name is free.
    ClassInfo part{.name = whole.name + "_CAD",
                   .dataset_id = whole.dataset_id,
                   .srs_id = whole.srs_id,
                   .kind = kind,
                   .owner = whole.owner};
    while (store.Find(kind, part.name)) part.name += '_';
    parts.push_back({store.Add(part, structure), kind});
  }
  return parts;
}

}  // namespace

std::shared_ptr<Entry> Store::Find(int32_t id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() || found->second->removed ? nullptr : found->second;
}

// Looks through the entries in order of ID and compares names exactly, including case.
std::shared_ptr<Entry> Store::Find(int32_t kind, std::string_view name) const {
  for (const auto& [id, entry] : entries_) {
    if (!entry->removed && entry->info.kind == kind && entry->info.name == name) return entry;
  }
  return nullptr;
}

std::vector<ClassInfo> Store::List() const {
  std::vector<ClassInfo> list;
  for (const auto& [id, entry] : entries_) {
    if (!entry->removed) list.push_back(entry->info);
  }
  return list;
}

void Store::Load() {
  const ReadLock lock(connection_);
  std::map<int32_t, Entry> found = ReadOwnEntries();
  ReadForeignEntries(found);

  // Marked only after both reads, because ReadForeignEntries still looks up the old entries
  // through Find. The assignment at the end of the loop below clears the mark for classes that
  // were found again.
  for (const auto& [id, entry] : entries_) entry->removed = true;
  for (auto& [id, fresh] : found) {
    std::shared_ptr<Entry>& entry = entries_[id];
    // The same GUID and table name mean the same class, which is updated in place so that existing
    // holders see the new state. Otherwise the ID now belongs to another class: it gets a new
    // object, and old holders keep the one marked as removed.
    if (!entry || entry->info.guid != fresh.info.guid || entry->table.name != fresh.table.name) {
      entry = std::make_shared<Entry>();
    }
    // Taken from the old entry before it is overwritten. Counting on makes a reload look like a
    // change to whoever compares versions.
    fresh.row_version = entry->row_version + 1;
    fresh.layout_version = entry->layout_version + 1;
    *entry = std::move(fresh);
  }
}

std::map<int32_t, Entry> Store::ReadOwnEntries() {
  std::map<int32_t, Entry> entries;
  // Without the class table there are no own classes, and guid_ keeps its value.
  if (!connection_.HasTable(kClassesTable)) return entries;

  if (Statement row = connection_.Prepare("SELECT guid FROM gpkgext_lumbra_database"); row.Step()) {
    guid_ = Guid::Parse(row.Bytes(0)).value_or(GUID_NULL);
  }
  Statement row = connection_.Prepare("SELECT id, kind, name, table_name, details FROM gpkgext_lumbra_classes");
  while (row.Step()) {
    Entry entry;
    entry.info.id = static_cast<int32_t>(row.Integer(0));
    entry.info.kind = static_cast<int32_t>(row.Integer(1));
    entry.info.name = row.Text(2);
    entry.table.name = row.Text(3);
    // A class without a data table, such as a feature dataset, has nothing to describe and is kept
    // without the check below.
    DecodeDetails(row.Bytes(4), entry);

    // A class whose table another program dropped is gone.
    if (entry.table.name.empty() || DescribeTable(connection_, entry.table)) entries[entry.info.id] = entry;
  }
  return entries;
}

// Needs the own entries in the map already: a table that one of them uses is skipped, so that it
// does not appear as two classes.
void Store::ReadForeignEntries(std::map<int32_t, Entry>& entries) {
  Statement row = connection_.Prepare(
      "SELECT rowid, table_name FROM gpkg_contents WHERE data_type IN ('features', 'attributes') ORDER BY rowid");
  while (row.Step()) {
    Entry entry;
    entry.table.name = row.Text(1);
    // SQLite ignores case in table names, so the comparison does too.
    const auto has_table = [&](const auto& known) { return EqualsNoCase(known.second.table.name, entry.table.name); };
    if (std::ranges::any_of(entries, has_table) || !DescribeTable(connection_, entry.table)) continue;

    ClassInfo& info = entry.info;
    // Row 7 gets ID 1,000,007. Row 1,000,007 leaves the same remainder and moves on to the next
    // free ID. The remainder keeps a large row number within 32 bits.
    info.id = kFirstForeignId + static_cast<int32_t>(row.Integer(0) % kFirstForeignId);
    while (entries.contains(info.id)) ++info.id;
    info.name = entry.table.name;
    info.kind = entry.table.IsSpatial() ? SpaceKind::kSimpleFeatureClass : SpaceKind::kObjectClass;
    if (entry.table.IsSpatial()) {
      // Searches the entries of the previous load, which are not yet marked as removed. A type
      // known from there saves finding it again from the table.
      const std::shared_ptr<Entry> before = Find(info.kind, info.name);
      info.geometry_type = before ? before->info.geometry_type : FindGeometryType(connection_, entry.table);
      // GeoPackage uses -1 and 0 for undefined systems; both become 0 here.
      info.srs_id = std::max(entry.table.srs_id, 0);
    }
    entries[info.id] = entry;
  }
}

// Called on the way to a write, from Add and Save, so that loading a file of another program adds
// no tables to it.
void Store::EnsureOwnTables() {
  if (connection_.HasTable(kClassesTable)) return;

  guid_ = Guid::Create();
  connection_.RunScript(kOwnSchema);
  // The counter starts at 0, so the first class gets ID 1.
  connection_.Execute("INSERT INTO gpkgext_lumbra_database VALUES (?, 0)", guid_.ToString());
  for (const std::string_view table : {kDatabaseTable, kClassesTable}) {
    DeclareExtension(connection_, table, {}, "lumbra_classes", "Extension Title: Lumbra classes");
  }
}

void Store::CheckNew(const ClassInfo& info) const {
  if (info.name.empty() || info.name.find('\0') != std::string::npos) Fail(Code::kInvalid, "名称无效");
  if (Find(info.kind, info.name)) Fail(Code::kExists, "名称已存在：" + info.name);

  // A dataset ID of 0 or less means that the class stands outside any dataset.
  const std::shared_ptr<Entry> dataset = Find(info.dataset_id);
  if (info.dataset_id > 0 && (!dataset || dataset->info.kind != SpaceKind::kFeatureDataset)) {
    Fail(Code::kNotFound, "要素数据集不存在");
  }
}

int32_t Store::Add(ClassInfo info, const CATT_STRU& structure) {
  return Edit([&] {
    // Checked before the first write; the later steps rely on the dataset being there.
    CheckNew(info);
    EnsureOwnTables();
    // The counter in the file only rises here, so the ID of a removed class is not given out
    // again.
    info.id = static_cast<int32_t>(connection_.Integer(
        "UPDATE gpkgext_lumbra_database SET last_class_id = last_class_id + 1 RETURNING last_class_id"));
    info.guid = Guid::Create();
    info.created = info.restructured = Now();
    info.geometry_type = UsableGeometryType(info);
    info.dataset_id = std::max(info.dataset_id, 0);
    // A class without a coordinate system of its own takes that of its dataset. CheckNew has made
    // sure that the dataset exists, so the result of Find can be used directly.
    if (info.srs_id < 1 && info.dataset_id > 0) info.srs_id = Find(info.dataset_id)->info.srs_id;
    info.srs_id = EnsureSrs(connection_, info.srs_id);

    auto entry = std::make_shared<Entry>(Entry{.info = info});
    // Other kinds, datasets and CAD classes among them, keep an empty table name.
    if (HasGeometry(info.kind) || info.kind == SpaceKind::kObjectClass) {
      entry->table.name = CreateTable(connection_, info, structure, HasGeometry(info.kind));
      entry->table.structure = std::make_shared<CATT_STRU>(structure);
      Redescribe(*entry);
    }
    // The parts must exist before Save, which writes the entry with its members. If the whole has
    // ID 5, its parts get 6, 7 and 8.
    if (info.kind == SpaceKind::kCadClass) entry->settings.members = AddCadParts(*this, info, structure);
    Save(*entry);
    entries_[info.id] = entry;
    return info.id;
  });
}

void Store::Remove(int32_t id) {
  Edit([&] {
    const std::shared_ptr<Entry> entry = Find(id);
    if (!entry) Fail(Code::kNotFound, "类不存在");
    // A dataset can be removed only after the classes in it.
    if (std::ranges::count(List(), id, &ClassInfo::dataset_id) > 0) Fail(Code::kInvalid, "要素数据集不是空的");

    // Dependent classes go first, each through a Remove of its own.
    if (Find(entry->settings.node_class_id)) Remove(entry->settings.node_class_id);
    for (const NetworkMember& part : entry->settings.members) {
      // Only a CAD class takes its members with it. For other kinds the members are classes in
      // their own right and stay.
      const std::shared_ptr<Entry> cls = entry->info.kind == SpaceKind::kCadClass ? Find(part.class_id) : nullptr;
      if (cls && !cls->table.name.empty()) Remove(part.class_id);
    }
    if (!entry->table.name.empty()) DropTable(connection_, entry->table);
    // A file of another program may lack this table, and the statement would then fail. A class
    // that was never saved has no row, and nothing is deleted for it.
    if (connection_.HasTable(kClassesTable)) connection_.Execute("DELETE FROM gpkgext_lumbra_classes WHERE id = ?", id);
    entry->removed = true;
  });
}

// Saving a class of another program gives it a row under its high ID, and from the next Load on it
// is read as an own entry. REPLACE also drops another row with the same kind and name, so names
// must be checked beforehand.
void Store::Save(const Entry& entry) {
  EnsureOwnTables();
  connection_.Execute("INSERT OR REPLACE INTO gpkgext_lumbra_classes VALUES (?, ?, ?, ?, ?)", entry.info.id,
                      entry.info.kind, entry.info.name, entry.table.name, Blob{EncodeDetails(entry)});
}

// To be called when the table's layout has changed. Both versions rise, so that a comparison of
// either one notices.
void Store::Redescribe(Entry& entry) {
  WriteEditedContents();
  if (!DescribeTable(connection_, entry.table)) Fail(Code::kDamaged, "类的数据表已损坏：" + entry.info.name);
  ++entry.layout_version;
  ++entry.row_version;
}

}  // namespace lumbra::geodb
