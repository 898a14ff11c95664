#pragma once

#include <cstdint>
#include <map>

#include "platform/display/feature_symbols.h"
#include "platform/object/object.h"

namespace lumbra {

struct IStream;

/// For each grade of a graded display, the symbols to draw it with and whether it is shown.
struct IGradeInfo : Interface<"C70D8506-E4D1-43AF-9F43-753437F4B8A2"_guid> {
  virtual HRESULT Clear() = 0;
  virtual HRESULT GetGradNum(int32_t* count) = 0;

  /// Copies the records. A new grade is visible.
  virtual HRESULT SetDisplayInfo(int32_t grade_id, DisplayInfoRecord info) = 0;
  /// Points `info` at the grade's own records, which last until `Clear`; at none for an unknown grade.
  virtual HRESULT GetDisplayInfo(int32_t grade_id, DisplayInfoRecord* info) = 0;

  /// S_FALSE for an unknown grade.
  virtual HRESULT get_Visiable(int32_t grade_id, int32_t* visible) = 0;
  virtual HRESULT put_Visiable(int32_t grade_id, int32_t visible) = 0;

  /// Merges the stored grades into those held. When the stream ends early: S_FALSE, and the whole ones are kept.
  virtual HRESULT ReadFromStream(IStream* stream) = 0;
  virtual HRESULT WriteToStream(IStream* stream) = 0;
};

/// One grade; 140 bytes when stored.
struct GradeEntry {
  FeatureSymbols symbols;
  int32_t visible = 1;
};

class CGradeInfo final : public Object<CGradeInfo, IGradeInfo> {
 public:
  HRESULT Clear() override;
  HRESULT GetGradNum(int32_t* count) override { return Give(count, static_cast<int32_t>(grades_.size())); }
  HRESULT SetDisplayInfo(int32_t grade_id, DisplayInfoRecord info) override;
  HRESULT GetDisplayInfo(int32_t grade_id, DisplayInfoRecord* info) override;
  HRESULT get_Visiable(int32_t grade_id, int32_t* visible) override;
  HRESULT put_Visiable(int32_t grade_id, int32_t visible) override;
  HRESULT ReadFromStream(IStream* stream) override;
  HRESULT WriteToStream(IStream* stream) override;

 private:
  GradeEntry* Find(int32_t grade_id);

  std::map<int32_t, GradeEntry> grades_;
};

}  // namespace lumbra
