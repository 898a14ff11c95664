#pragma once

#include <cstdint>

#include "platform/display/themes/classification.h"
#include "platform/object/unknown.h"

namespace lumbra {

struct IStream;

/// What layers of formats before 74 aggregate in place of themes. It answers these two interfaces and no other.
inline constexpr Guid CLSID_Renderer = "D5E12AF9-BF20-4EC6-92C5-17E5DDCC1DE0"_guid;

/// The rules by which a display draws in `DrawMode::kByRules`.
struct IRuleInfo : Interface<"19303D03-9347-4170-934B-F8F3CCF865F3"_guid> {
  virtual const Classification& GetRules() = 0;
  virtual void SetRules(Classification rules) = 0;
};

struct ISymbolization : Interface<"8E3C41B9-52D7-4A0C-B6F4-3A9E1D07C5F2"_guid> {
  /// The number of rules.
  virtual HRESULT get_Symbolized(int32_t* count) = 0;
  /// S_FALSE for bytes that are not a renderer's; the stream is then where it was.
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, bool clear_dirty) = 0;
  /// The renderer's own, also when it is part of a layer.
  virtual HRESULT GetSymbolizationClassID(Guid* class_id) = 0;
};

}  // namespace lumbra
