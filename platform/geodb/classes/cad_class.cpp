/*
 * Treats the dress, simple feature and annotation classes of one drawing as a single class. A part
 * is opened on first use: its getter calls `OpenPart`, which looks up the class ID in the
 * drawing's stored members, and a part that does not open comes back null. Count, range and select
 * walk `kCadParts` through `GetPart` and pass over null parts.
 */
#include "platform/geodb/classes/cad_class.h"

#include <algorithm>

#include "platform/geodb/store/object_reader.h"

namespace lumbra {

CObjectSet& CCADSet::GetPart(CadPart part) {
  if (part == CadPart::kDress) return dress_;
  if (part == CadPart::kFeatures) return features_;
  return annotations_;
}

int64_t CCADSet::GetObjCount() { return dress_.GetObjCount() + features_.GetObjCount() + annotations_.GetObjCount(); }

void CCADCls::Close() {
  dress_.Close();
  features_.Close();
  annotations_.Close();
  CStoredCls::Close();
}

bool CCADCls::OpenPart(CStoredCls& part) {
  if (!HasOpened()) return false;

  const std::vector<NetworkMember>& parts = reader_->entry().settings.members;
  // The role of a member holds the space kind of its part, so the part's own kind is the search
  // key.
  const auto found = std::ranges::find(parts, part.GetSpaceType(), &NetworkMember::role);
  return found != parts.end() && part.Open(GetGDataBase(), found->class_id);
}

CSpatialCls* CCADCls::GetPart(CadPart part) {
  if (part == CadPart::kDress) return GetDressCls();
  if (part == CadPart::kFeatures) return GetSFeatureCls();
  return GetAnnotationCls();
}

int64_t CCADCls::GetObjCount() {
  int64_t count = 0;
  for (const CadPart part : kCadParts) {
    if (CSpatialCls* const cls = GetPart(part)) count += cls->GetObjCount();
  }
  return count;
}

bool CCADCls::GetClsRange(D_RECT* range) {
  D_RECT all = D_RECT::Nothing();
  for (const CadPart part : kCadParts) {
    CSpatialCls* const cls = GetPart(part);
    D_RECT own;
    // An empty part reports a range at the origin.
    if (cls && cls->GetRange(&own) && (own != D_RECT{} || cls->GetObjCount() > 0)) all.Include(own);
  }

  // The range is written only on success, so the caller's value stays when no part had anything to
  // include.
  if (!range || !all.IsValid()) return false;
  *range = all;
  return true;
}

int64_t CCADCls::Select(const PartSelect& select, CCADSet& set) {
  for (const CadPart part : kCadParts) {
    CSpatialCls* const cls = GetPart(part);
    // Detaching keeps the result of an earlier select on the same set out of the total.
    if (!cls || !select(*cls, &set.GetPart(part))) set.GetPart(part).Detach();
  }
  return set.GetObjCount();
}

}  // namespace lumbra
