#pragma once

#include <string>
#include <string_view>

#include "platform/geodb/kinds.h"
#include "platform/geometry/shapes.h"

namespace lumbra {

/// One feature of a layer in a form of its own, as a caller builds it for the vector cache: plane coordinates in map
/// units, its ID, the index of its symbol, its bounds and a label. The bounds are zero until their creator sets them.
class CQelCachedVector {
 public:
  virtual ~CQelCachedVector() = default;

  /// Replaces the label; an empty text leaves none.
  bool SetLabel(std::string_view text);
  /// Edges that only touch meet.
  bool IsRectIntersect(const D_RECT& r) const {
    return !(r.xmax < rect.xmin || r.xmin > rect.xmax || r.ymax < rect.ymin || r.ymin > rect.ymax);
  }

  /// What the cache draws of it.
  virtual const CGeomBase& shape() const = 0;
  /// What it is drawn with, or labelled with.
  virtual std::string_view text() const { return label; }

  D_RECT rect;
  ObjectId id = 0;
  int32_t symbol = 0;
  std::string label;

 protected:
  CQelCachedVector() = default;
  CQelCachedVector(ObjectId id, int32_t symbol) : id(id), symbol(symbol) {}
};

class CQelCachedPoint final : public CQelCachedVector {
 public:
  CQelCachedPoint() = default;
  /// Its bounds are that point.
  CQelCachedPoint(ObjectId id, int32_t symbol, D_DOT point);
  CQelCachedPoint(ObjectId id, int32_t symbol, const CPoints& points);

  const CGeomBase& shape() const override { return points; }

  CPoints points;
};

/// Its lines, each a run of plane points.
class CQelCachedLine final : public CQelCachedVector {
 public:
  CQelCachedLine() = default;
  CQelCachedLine(ObjectId id, int32_t symbol, const CVarLine& line) : CQelCachedLine(id, symbol, CAnyLine(line.xy)) {}
  /// A curve as short straight pieces.
  CQelCachedLine(ObjectId id, int32_t symbol, const CAnyLine& line);
  CQelCachedLine(ObjectId id, int32_t symbol, const CPolyLine& lines);
  CQelCachedLine(ObjectId id, int32_t symbol, const CMultiLine& lines);

  const CGeomBase& shape() const override { return parts; }

  CPolyLine parts;
};

/// Its polygons, each with its rings.
class CQelCachedReg final : public CQelCachedVector {
 public:
  CQelCachedReg() = default;
  CQelCachedReg(ObjectId id, int32_t symbol, const CPolygon& polygon)
      : CQelCachedReg(id, symbol, CAnyPolygon(polygon)) {}
  CQelCachedReg(ObjectId id, int32_t symbol, const CAnyPolygon& polygon);
  CQelCachedReg(ObjectId id, int32_t symbol, const CMultiPolygon& polygons)
      : CQelCachedVector(id, symbol), polygons(polygons) {}

  const CGeomBase& shape() const override { return polygons; }

  CMultiPolygon polygons;
};

/// An annotation's text at its position.
class CQelCachedAnn final : public CQelCachedVector {
 public:
  CQelCachedAnn() = default;
  CQelCachedAnn(ObjectId id, int32_t symbol, D_DOT position, std::string_view text)
      : CQelCachedVector(id, symbol), position(position), words(text) {}

  const CGeomBase& shape() const override { return position; }
  std::string_view text() const override { return words; }

  CPoints position;
  std::string words;
};

}  // namespace lumbra
