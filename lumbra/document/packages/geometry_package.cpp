/*
 * Keeps a list of database and class ID pairs and test-opens each class as it is appended. The
 * opened objects are local to the test, so the list holds nothing but numbers and a listed class
 * may no longer open later.
 */
#include "lumbra/document/packages/geometry_package.h"

#include "lumbra/document/tip_message.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/database.h"

namespace lumbra {
namespace {

/// What to tell the user; empty when the class opens, and when the server does not know the database at all.
std::string_view ProblemWith(int32_t database_id, int32_t class_id) {
  const std::string name = CGDBServer().GetDBName(database_id);
  if (name.empty()) return {};

  CGDataBase database;
  if (!database.Open(nullptr, name)) return "打开地理数据库失败";
  if (!CFeatureCls().Open(&database, class_id)) return "打开要素类失败";
  return {};
}

// Both answers come from one value, so `done` and the result cannot disagree.
HRESULT Report(bool success, int16_t* done) {
  Give(done, success);
  return OkOrFalse(success);
}

}  // namespace

HRESULT CGeometryPackage::Append(int32_t database_id, int32_t class_id, int16_t* done) {
  classes_.push_back({database_id, class_id});

  const std::string_view problem = ProblemWith(database_id, class_id);
  if (!problem.empty()) ShowTipMessage(problem);
  return Report(problem.empty(), done);
}

HRESULT CGeometryPackage::Get(int32_t index, int32_t* database_id, int32_t* class_id, int16_t* done) {
  // The signed size keeps the comparison correct for an `int32_t`; out of range, both IDs stay
  // unwritten.
  if (index < 0 || index >= std::ssize(classes_)) return Report(false, done);

  Give(database_id, classes_[index].database_id);
  Give(class_id, classes_[index].class_id);
  return Report(true, done);
}

HRESULT CGeometryPackage::Insert(int32_t, int32_t, int32_t, int16_t* done) {
  // Cleared for callers that look at `done` alone.
  Give(done, false);
  return E_NOTIMPL;
}

}  // namespace lumbra
