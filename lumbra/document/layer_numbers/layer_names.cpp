#include "lumbra/document/layer_numbers/layer_names.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/object/result.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

constexpr std::string_view kFileName = "LayerConfigFile.xml";
constexpr std::string_view kElement = "Layer";
constexpr std::string_view kIdAttribute = "LayerId";
constexpr std::string_view kNameAttribute = "LayerName";
constexpr size_t kLongestName = 127;

class CLayerConfigureOper final : public ILayerConfigFileOper {
 public:
  explicit CLayerConfigureOper(std::filesystem::path file) : file_(std::move(file)) {
    CXMLDocment document;
    if (!document.Open(file_) || !document.StartsWithRoot()) return;

    tag_LayerConfigItem item;  // What an element leaves out, it takes from the one before.
    for (const CXMLNode& element : document.Root().Children()) {
      if (const auto id = element.Attribute(kIdAttribute)) item.LayerId = LeadingInteger(*id);
      if (const auto name = element.Attribute(kNameAttribute)) item.LayerName = CutToGbkSize(*name, kLongestName);
      items_.push_back(item);
    }
  }

  int32_t GetCount() const override { return static_cast<int32_t>(items_.size()); }

  bool GetItem(int32_t index, tag_LayerConfigItem* item) const override {
    return index >= 0 && index < GetCount() && Give(item, items_[index]) == S_OK;
  }

  bool GetName(int32_t id, std::string* name) const override {
    const auto found = std::ranges::find(items_, id, &tag_LayerConfigItem::LayerId);
    return found != items_.end() && Give(name, found->LayerName) == S_OK;
  }

  bool SetName(int32_t id, std::string_view name) override {
    // An id below the count names an entry that is there already; any other id is a new entry.
    if (static_cast<uint32_t>(id) >= items_.size()) {
      items_.push_back({id, CutToGbkSize(name, kLongestName)});
      return true;
    }
    const auto found = std::ranges::find(items_, id, &tag_LayerConfigItem::LayerId);
    if (found == items_.end()) return false;
    found->LayerName = CutToGbkSize(name, kLongestName);
    return true;
  }

  bool Save() const override {
    CXMLDocment document;
    CXMLNode root = document.CreateRoot(kElement);
    root.SetAttribute("apptitle", "层结构");
    for (const tag_LayerConfigItem& item : items_) {
      CXMLNode element = root.AppendChild(kElement);
      element.SetAttribute(kIdAttribute, std::to_string(item.LayerId));
      element.SetAttribute(kNameAttribute, item.LayerName);
    }
    return document.Save(file_, {.declaration = false, .indented = true});
  }

 private:
  std::filesystem::path file_;
  std::vector<tag_LayerConfigItem> items_;
};

}  // namespace

ILayerConfigFileOper* GetLayerConfigFileOper() {
  static std::mutex mutex;
  static std::map<std::filesystem::path, CLayerConfigureOper> tables;

  const std::filesystem::path file = SettingsFolder() / kFileName;
  const std::scoped_lock lock(mutex);
  return &tables.try_emplace(file, file).first->second;
}

}  // namespace lumbra
