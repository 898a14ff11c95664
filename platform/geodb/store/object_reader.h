#pragma once

#include "platform/geodb/store/row_block.h"
#include "platform/geodb/store/store.h"

namespace lumbra::geodb {

/// Reads the objects of one class for one space. A set's cursor reads ahead through it; any other object is read by
/// itself. It holds no lock between calls.
class ObjectReader {
 public:
  /// How a set sees its objects.
  struct View {
    int32_t set_kind = 0;                            ///< Sets of arcs and of nodes see other shapes than are stored.
    std::optional<std::vector<std::string>> fields;  ///< All when absent.
  };

  ObjectReader(CGDataBase database, std::shared_ptr<Entry> entry, View view);

  /// Another reader of the same class.
  std::unique_ptr<ObjectReader> With(View view) const;

  CGDataBase& database() { return database_; }
  Store& store() const { return *database_.store(); }
  const View& view() const { return view_; }
  bool IsRemoved() const { return entry_->removed; }
  bool ReadsSameClass(const ObjectReader& other) const;

  /// Fails once the class is removed.
  Entry& entry() const;
  /// Also fails for a class without objects.
  Table& table() const;
  const std::shared_ptr<const CATT_STRU>& structure();

  /// Null for an object without such a shape. These fail for a missing object.
  const Feature* ReadFeature(ObjectId id);
  void ReadRecord(ObjectId id, CRecord& record);

  // The cursor. A fetch moves it to the first object found and reads some more ahead; false when there is none.
  bool FetchRange(ObjectId first, ObjectId last);
  bool FetchListed(std::span<const ObjectId> ids, int64_t first_index);
  /// False when the next object has to be fetched.
  bool StepAhead() {
    if (ahead_at_ + 1 >= ahead_.size() || !IsAheadFresh()) return false;
    decoded_ = false;
    position_ = ahead_.position(++ahead_at_);
    return true;
  }
  const CursorPosition& position() const { return position_; }
  /// Puts the cursor somewhere without reading.
  void Park(const CursorPosition& position);

 private:
  bool IsAheadFresh() const { return ahead_version_ == entry_->row_version && !entry_->removed; }
  bool IsUnderCursor(ObjectId id) const;
  void FollowLayout();
  Statement& Scan(ObjectId first, bool with_fields);
  size_t StartFetch();
  bool EndFetch();
  RowBlock::Row ReadAlone(ObjectId id, bool with_fields);

  CGDataBase database_;
  std::shared_ptr<Entry> entry_;
  View view_;

  std::optional<uint64_t> layout_version_;
  std::shared_ptr<const CATT_STRU> structure_;
  Statement shape_scan_;
  Statement full_scan_;

  CursorPosition position_;
  RowBlock ahead_;
  size_t ahead_at_ = 0;
  uint64_t ahead_version_ = 0;
  bool wants_fields_ = false;  ///< Fields are read ahead only once somebody has asked for them.
  RowBlock alone_;

  FeatureDecoder decoder_;
  const Feature* feature_ = nullptr;
  bool decoded_ = false;  ///< `feature_` is the object under the cursor.
};

/// Fails unless the space is open.
ObjectReader& ReaderOf(const CAttributeSpace& space);

}  // namespace lumbra::geodb
