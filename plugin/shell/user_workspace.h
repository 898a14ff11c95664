#pragma once

#include <string>

#include "common/utility/prop_reference.h"
#include "platform/object/variant.h"

namespace lumbra {

inline constexpr Guid CLSID_PlugDravel = "AC8E9118-D75B-4C60-93D0-8001B5C70487"_guid;

/// A text or a whole number as one setting of a block.
template <class T>
class CQelProp final : public CQelPropReference {
 public:
  CQelProp(CQelPropReference& block, std::string_view name) { AttachParent(&block, name); }

  bool OnSetValue(const Variant& loaded) override {
    if constexpr (std::is_integral_v<T>) {
      return Take(loaded.ToInt32());
    } else {
      return Take(loaded.ToText());
    }
  }

  bool OnGetValue(Variant* stored) override {
    if constexpr (std::is_integral_v<T>) {
      *stored = Variant::Int(value);
    } else {
      *stored = Variant::Text(value);
    }
    return true;
  }

  T value{};

 private:
  bool Take(const std::optional<T>& converted) {
    value = converted.value_or(value);
    return converted.has_value();
  }
};

/// What the plug-in keeps in the desktop's solution.
class CQelPropUserWorkspace final : public CQelPropReference {
 public:
  Guid GetGuid() const override { return CLSID_PlugDravel; }

  /// Relative to "$[ConfigRoot]".
  CQelProp<std::string> last_project{*this, "strLastProject"};
  /// Whether a project was open when the desktop closed.
  CQelProp<int32_t> open_last_project{*this, "bOpenLastProject"};
};

}  // namespace lumbra
