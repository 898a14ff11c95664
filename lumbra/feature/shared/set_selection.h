#pragma once

#include <functional>
#include <memory>

#include "lumbra/document/interfaces/layer_selection.h"
#include "lumbra/feature/shared/connected_layer.h"
#include "platform/display/display.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

/// Setting this property of a layer, to anything, makes its selection let go of its records.
inline constexpr std::string_view kDetachSetProperty = "DetachSet";

/// False, and nothing done, for a type that is none of the three.
bool MergeSelection(CObjectSet& selection, CObjectSet* chosen, SelectType type);

/// The objects of `set` that pass the test.
std::vector<ObjectId> FeaturesWhere(CObjectSet& set, const std::function<bool(const Feature&)>& test);
/// Keeps the objects of `set` that pass the test. Answers how many there are.
size_t KeepFeatures(CObjectSet& set, const std::function<bool(const Feature&)>& keep);

/// Whether the set was filled from another class than `cls`, which may be null.
bool IsOfOtherClass(CObjectSet& set, CStoredCls* cls);

/// Whether the class lies in older-format data that a server passes on. What such a server selects is
/// tested once more, against the symbols as they are drawn.
bool IsLegacyDataSource(CStoredCls& cls);

/// Lines are traced two pixels wide in `line_colour`; all else stands out in `colour`.
HighlightStyle SelectionStyle(int32_t colour, int32_t line_colour);

void DrawHighlight(IDisplay& display, CStoredCls* cls, CObjectSet& set, const HighlightStyle& style);
/// Paints over a highlight in a style of the background's colour, and draws the objects again.
void EraseHighlight(IDisplay& display, CStoredCls* cls, CObjectSet& set, const HighlightStyle& style);

/// The selection of a layer that keeps it in one set. Removing it only lowers a flag: the records stay in the set,
/// where a later union finds them.
class SetSelection : public Implements<ConnectedLayer, ILayerSelection> {
 public:
  /// Draws nothing without a class.
  HRESULT FocusDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int16_t draw_flag,
                    int32_t colour) override;
  /// Sets and resets the style also without a class.
  HRESULT FlashDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int32_t colour) override;
  HRESULT ClearFocusDraw(IDisplay* display, const D_RECT* area) override;

  HRESULT AppendSelectObject(CObjectSet* set, SelectType type) override;
  HRESULT RemoveSelectObject(CObjectSet*) override { return RemoveAllObject(); }
  HRESULT RemoveAllObject() override;

  HRESULT GetCount(int32_t* count) override { return Give(count, has_selection_, S_OK); }
  HRESULT GetSelectObject(std::vector<CObjectSet*>* sets, int32_t sub_type) override;

 protected:
  /// Answers the failure when the array of `GetSelDataSet` cannot be created; the selection works without it.
  HRESULT CreateSelection();
  /// Drops the selection unless it is one of this class.
  void KeepSelectionOnlyOf(CStoredCls* cls);

  /// Lets `select` fill the selection itself for `COPYSECTION`, else a new set that it merges. S_FALSE when the select
  /// fails, and before it for an unknown type.
  HRESULT SelectAndMerge(SelectType type, const std::function<bool(CObjectSet*)>& select);
  /// The array, with the set's address or with nothing in it. None when it could not be created.
  Ref<ILongArray> SetArray(bool with_set) const;

  std::unique_ptr<CObjectSet> selection_;
  bool has_selection_ = false;

 private:
  Ref<ILongArray> set_array_;
};

}  // namespace lumbra
