#pragma once

#include "platform/geodb/space.h"

namespace lumbra {

namespace geodb {
class Selection;
}

/// A place in a set, good until the set's content changes.
struct CursorPosition {
  int64_t index = -1;
  ObjectId id = 0;
};

class CSetCursor {
 public:
  /// In a cursor type: the user promises to move only forwards. The other bits are hints; no set here needs any.
  static constexpr int16_t kForwardOnly = 1;

  virtual ~CSetCursor() = default;

  int16_t GetCursorType() const { return cursor_type_; }
  void SetCursorType(int16_t type) { cursor_type_ = type; }

  virtual CursorPosition GetCursorPos() = 0;
  virtual void SetCursorPos(const CursorPosition& position) = 0;

 private:
  int16_t cursor_type_ = 0;
};

/// The objects that a select found, and the base of every other set. It keeps them whatever is edited later, except
/// that the cursor passes over deleted ones. It reads a few hundred at a time and holds no lock in between.
///
///     for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) Draw(set.ReadFeature());
class CObjectSet : public CAttributeSpace, public CSetCursor {
 public:
  explicit CObjectSet(int32_t kind = SpaceKind::kObjectSet);
  ~CObjectSet() override;

  int32_t MoveFirst() override;
  int32_t MoveLast() override;
  int32_t MovePrev() override;
  int32_t MoveNext() override;
  CursorPosition GetCursorPos() override;
  void SetCursorPos(const CursorPosition& position) override;

  int32_t GetSpaceID() override { return 0; }
  int32_t GetSpaceType() override { return kind_; }
  int64_t GetObjCount() override;
  bool GetObjID(ObjectId* id) override;

  bool CopySet(CObjectSpace* other) override;
  bool AddSet(CObjectSpace* other) override;
  bool SubSet(CObjectSpace* other) override;
  /// Keeps only the objects that are listed.
  bool UpdateSet(std::span<const ObjectId> kept);
  /// Empties the set and lets go of its class.
  void Detach();

  /// In cursor order. The cursor stays.
  std::vector<ObjectId> ListIDs();
  /// The bounds of the objects; false when there are none. The cursor stays.
  bool GetRange(D_RECT* range);

 protected:
  std::optional<std::vector<ObjectId>> Confinement() override { return ListIDs(); }

 private:
  friend class CAttributeSpace;
  void Fill(std::unique_ptr<geodb::ObjectReader> reader, std::unique_ptr<geodb::Selection> selection);
  template <class Combine>
  bool Merge(CObjectSpace* other, Combine combine);

  int32_t kind_;
  std::unique_ptr<geodb::Selection> selection_;
};

}  // namespace lumbra
