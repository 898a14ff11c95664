/*
 * Keeps a bounded list of edits for each thread until TakeUndoRecords hands it over.
 */
#include "platform/geodb/tools/undo_list.h"

#include <deque>

#include "platform/geodb/space.h"

namespace lumbra {
namespace {

constexpr size_t kMostRecords = 100'000;

// One list per thread needs no lock, but a thread can take only the records that it made itself.
thread_local std::deque<UndoRecord> records;

}  // namespace

void CreateAtomOper(CObjectSpace& cls, ObjectId id, UndoObject object, UndoOperation operation) {
  // A class without a database is noted under the null GUID.
  const CGDataBase* database = cls.GetGDataBase();
  records.push_back({database ? database->GetGUID() : GUID_NULL, cls.GetSpaceID(), id, object, operation});
  if (records.size() > kMostRecords) records.pop_front();
}

std::vector<UndoRecord> TakeUndoRecords() {
  std::vector<UndoRecord> taken(records.begin(), records.end());
  records.clear();
  return taken;
}

}  // namespace lumbra
