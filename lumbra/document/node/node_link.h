#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/data_center.h"

namespace lumbra {

// The keys that maps and all layers keep in their nodes.
inline constexpr std::string_view kStateKey = "STATE";
inline constexpr std::string_view kNameKey = "NAME";
inline constexpr std::string_view kMinScaleKey = "MINSCALE";
inline constexpr std::string_view kMaxScaleKey = "MAXSCALE";
inline constexpr std::string_view kSymbolScaleKey = "SYMBOLSCALE";
inline constexpr std::string_view kDynamicProjectionKey = "DYNPROJTRANSFLAG";

/// An object's link to its configuration node. While it is not attached, nothing is read and nothing written.
class NodeLink {
 public:
  void WriteNodeValue(std::string_view key, std::string_view value);
  std::optional<std::string> ReadNodeValue(std::string_view key) const;

 protected:
  CDataCenter* center_ = nullptr;
  CDcNode node_;
  std::string node_url_;
};

/// A number as nodes keep it: six significant digits, and three digits in an exponent ("1e+006").
std::string FormatNodeNumber(double number);

/// "TRUE" or "FALSE".
std::string_view FormatNodeFlag(bool flag);

}  // namespace lumbra
