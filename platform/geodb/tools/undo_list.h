#pragma once

#include <vector>

#include "platform/geodb/kinds.h"
#include "platform/object/guid.h"

namespace lumbra {

class CObjectSpace;

enum class UndoObject : int32_t {
  kFeature = 0x20,
  kAnnotation = 0x40,
  kPoint = 0x80,
  kLine = 0x100,
  kRegion = 0x200,
  kRecord = 0x1000,
};

enum class UndoOperation : int32_t { kAppend = 1, kDelete = 2, kUpdate = 3 };

/// Notes that an edit was made or is about to be.
struct UndoRecord {
  Guid database;
  int32_t class_id = 0;
  ObjectId id = 0;
  UndoObject object = UndoObject::kFeature;
  UndoOperation operation = UndoOperation::kAppend;

  friend bool operator==(const UndoRecord&, const UndoRecord&) = default;
};

/// Adds to the calling thread's undo list, which forgets its oldest records beyond a hundred thousand.
void CreateAtomOper(CObjectSpace& cls, ObjectId id, UndoObject object, UndoOperation operation);

/// Empties the list, and answers what it held, oldest first.
std::vector<UndoRecord> TakeUndoRecords();

}  // namespace lumbra
