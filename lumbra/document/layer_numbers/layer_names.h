#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumbra {

struct tag_LayerConfigItem {
  int32_t LayerId = 0;
  std::string LayerName;  ///< At most 127 GBK bytes.
};

/// The names of layer numbers. Of several entries for one number, the first holds.
class ILayerConfigFileOper {
 public:
  virtual ~ILayerConfigFileOper() = default;

  virtual int32_t GetCount() const = 0;
  /// Counts from 0.
  virtual bool GetItem(int32_t index, tag_LayerConfigItem* item) const = 0;
  /// False, with `name` untouched, for a number without a name.
  virtual bool GetName(int32_t id, std::string* name) const = 0;
  /// An id below the count renames the first entry of that id, and is false when there is none; any other id appends
  /// an entry. The change lasts only after `Save`.
  virtual bool SetName(int32_t id, std::string_view name) = 0;
  virtual bool Save() const = 0;
};

/// The table of the open site, read from its "LayerConfigFile.xml" when it is first asked for.
ILayerConfigFileOper* GetLayerConfigFileOper();

}  // namespace lumbra
