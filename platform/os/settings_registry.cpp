/*
 * Each public function builds a `Registry`, which locks out other threads, reads the settings file
 * anew and keeps it in memory until the function returns. `Named` finds or creates one child
 * element, and `Registry::Key` applies it step by step to walk a path. Reads end there, while
 * changes reach the disk only through `Save`. No settings are cached between calls.
 */
#include "platform/os/settings_registry.h"

#include <mutex>

#include "platform/object/text.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

constexpr std::string_view kKey = "Key";
constexpr std::string_view kValue = "Value";

enum class IfMissing { kGiveNull, kCreate };

// The first match in document order wins. `parent` may be null: it has no children and nothing can
// be appended to it, so the result is null in both modes.
CXMLNode Named(CXMLNode parent, std::string_view kind, std::string_view name, IfMissing if_missing) {
  for (const CXMLNode child : parent.Children(kind)) {
    // An element without a "name" attribute counts as one with the empty name.
    if (EqualsNoCase(child.Attribute("name").value_or(""), name)) return child;
  }
  if (if_missing == IfMissing::kGiveNull) return {};

  CXMLNode child = parent.AppendChild(kind);
  child.SetAttribute("name", name);
  return child;
}

/// The file as it is now, held against other threads.
class Registry {
 public:
  Registry() {
    // A missing or empty file opens without a root and gets one here, in memory only. A damaged
    // file fails to open and stays rootless, so that lookups find nothing and `WriteSetting` fails
    // before it saves.
    if (document_.Open(file_) && !document_.Root()) document_.CreateRoot("Registry");
  }

  // It is const although `kCreate` adds elements, because nodes are handles into the document.
  CXMLNode Key(std::string_view path, IfMissing if_missing = IfMissing::kGiveNull) const {
    CXMLNode key = document_.Root();
    for (const std::string& step : Split(path, '\\')) key = Named(key, kKey, step, if_missing);
    return key;
  }

  bool Save() const { return document_.Save(file_); }

 private:
  static inline std::mutex mutex_;
  // Members are initialised in the order of their declaration, so the lock must stand before
  // `file_` and `document_`: it is then held while the file is read and released after the
  // document is gone. The mutex is not recursive, so a thread must not build a second `Registry`
  // while it has one.
  std::lock_guard<std::mutex> lock_{mutex_};
  std::filesystem::path file_ = SettingsFolder() / "registry.xml";
  CXMLDocment document_;
};

}  // namespace

std::optional<std::string> ReadSetting(std::string_view key, std::string_view name) {
  const Registry registry;
  const CXMLNode value = Named(registry.Key(key), kValue, name, IfMissing::kGiveNull);
  return value ? std::optional(value.Text()) : std::nullopt;
}

bool WriteSetting(std::string_view key, std::string_view name, std::string_view value) {
  const Registry registry;
  // A null node refuses the text, so the file is written only after the change has succeeded in
  // memory.
  return Named(registry.Key(key, IfMissing::kCreate), kValue, name, IfMissing::kCreate).SetText(value) &&
         registry.Save();
}

std::vector<std::string> SettingSubkeys(std::string_view key) {
  const Registry registry;
  std::vector<std::string> names;
  for (const CXMLNode child : registry.Key(key).Children(kKey)) names.push_back(child.Attribute("name").value_or(""));
  return names;
}

bool RemoveSettingKey(std::string_view key) {
  const Registry registry;
  // For "A\B\C" the parent is "A\B". A key of a single step has the empty path as its parent.
  const size_t last_step = key.rfind('\\');
  CXMLNode parent = registry.Key(last_step == key.npos ? "" : key.substr(0, last_step));
  // `RemoveChild` answers false when there is no such key, and then the file is not rewritten.
  return !parent.RemoveChild(registry.Key(key)) || registry.Save();
}

}  // namespace lumbra
