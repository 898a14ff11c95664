/*
 * Turns a project's settings into XML and back, and copies a live configuration tree into a form
 * that can be stored. FromXml checks the root element first, then reads the range and walks the
 * nodes recursively; ToXml writes the same layout through the matching Write functions. Element
 * and attribute names are spelled out on both sides, so a change to one needs the same change to
 * the other.
 */
#include "suite/project/stored_project.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/os/xml.h"

namespace lumbra {
namespace {

constexpr std::string_view kVersion = "1";

struct Edge {
  std::string_view name;
  double D_RECT::*value;
};
// Reading and writing both loop over this table, so an edge's attribute name cannot differ between
// them.
constexpr Edge kEdges[] = {
    {"xmin", &D_RECT::xmin}, {"ymin", &D_RECT::ymin}, {"xmax", &D_RECT::xmax}, {"ymax", &D_RECT::ymax}};

// All four edges or nothing: one that doesn't parse, or a set that fails IsValid, discards the
// whole range.
std::optional<D_RECT> ReadRange(const CXMLNode& element) {
  D_RECT range;
  for (const Edge& edge : kEdges) {
    const std::optional<double> number = ParseDouble(element.Attribute(edge.name).value_or(""));
    if (!number) return std::nullopt;
    range.*edge.value = *number;
  }
  return range.IsValid() ? std::optional(range) : std::nullopt;
}

void WriteRange(const D_RECT& range, CXMLNode element) {
  for (const Edge& edge : kEdges) element.SetAttribute(edge.name, fmt::to_string(range.*edge.value));
}

StoredNode ReadNode(const CXMLNode& element) {
  StoredNode node{element.Attribute("name").value_or("")};
  for (const CXMLNode& value : element.Children("Value")) {
    // A key with a leading underscore would be run as a command.
    const std::string key = value.Attribute("key").value_or("");
    // A key that occurs twice keeps its last text.
    if (!key.starts_with('_')) node.values[key] = value.Attribute("text").value_or("");
  }
  for (const CXMLNode& child : element.Children("Node")) node.children.push_back(ReadNode(child));
  return node;
}

void WriteNode(const StoredNode& node, CXMLNode element) {
  // A node without a name gets no attribute, which ReadNode turns back into an empty name.
  if (!node.name.empty()) element.SetAttribute("name", node.name);
  for (const auto& [key, text] : node.values) {
    CXMLNode value = element.AppendChild("Value");
    value.SetAttribute("key", key);
    value.SetAttribute("text", text);
  }
  for (const StoredNode& child : node.children) WriteNode(child, element.AppendChild("Node"));
}

}  // namespace

StoredNode StoredNode::Of(const CDcNode& node) {
  // Only the last step is kept: a path "a/b/c" gives the name "c". Nesting carries the rest.
  StoredNode stored{std::filesystem::path(node.GetPath()).filename(), node.GetValues()};
  for (const CDcNode& child : node.GetChildren()) stored.children.push_back(Of(child));
  return stored;
}

std::string StoredNode::Value(std::string_view key) const {
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

std::optional<StoredProject> StoredProject::FromXml(std::string_view bytes) {
  CXMLDocment document;
  document.Parse(bytes);
  const CXMLNode top = document.Root();
  // The version is compared as text, so "1" passes while "1.0", "2" or a missing attribute is
  // refused.
  if (top.Name() != "QelProject" || top.Attribute("version") != kVersion) return std::nullopt;

  return StoredProject{top.Attribute("mainStorage").value_or(""), ReadRange(top.Child("RecentRange")),
                       ReadNode(top.Child("Node"))};
}

std::string StoredProject::ToXml() const {
  CXMLDocment document;
  CXMLNode top = document.CreateRoot("QelProject");
  top.SetAttribute("version", kVersion);
  top.SetAttribute("mainStorage", main_storage);
  if (recent_range) WriteRange(*recent_range, top.AppendChild("RecentRange"));
  WriteNode(root, top.AppendChild("Node"));
  return document.ToBytes({.indented = true});
}

}  // namespace lumbra
