#include "platform/framework/data_center.h"

#include <algorithm>

namespace lumbra {

struct DcNodeData {
  using Children = std::vector<std::shared_ptr<DcNodeData>>;

  Children::iterator FindChild(std::string_view child_path) {
    return std::ranges::find(children, child_path, [](const auto& child) -> std::string_view { return child->path; });
  }

  CDataCenter* center;
  std::weak_ptr<DcNodeData> parent;
  std::string path;
  CDcNode::Values values;
  Children children;
};

namespace {

constexpr char kSeparator = '/';
constexpr std::string_view kRootPath = "/";
constexpr std::string_view kUrlKey = "URL";
constexpr std::string_view kLabelKey = "NAME";
constexpr char kCommandPrefix = '_';
constexpr char kBeforeMarker = '>';
constexpr char kAfterMarker = '<';

std::vector<std::string> NamesIn(std::string_view path) {
  std::vector<std::string> names = Split(path, kSeparator);
  std::erase(names, "");
  return names;
}

}  // namespace

CDataCenter::CDataCenter() : root_(std::make_shared<DcNodeData>(DcNodeData{this, {}, std::string(kRootPath)})) {}

CDataCenter::~CDataCenter() = default;

std::string CDataCenter::GetDCAttr(std::string_view name) const {
  const auto found = attributes_.find(name);
  return found == attributes_.end() ? std::string() : found->second;
}

void CDataCenter::SetDCAttr(std::string_view name, std::string_view value) { attributes_[std::string(name)] = value; }

void CDataCenter::Clear() {
  CDcNode root;
  root.Open(this, kRootPath);
  for (CDcNode& child : root.GetChildren()) child.Delete();
  root_->values.clear();
}

std::shared_ptr<void> CDataCenter::Observe(Observer observer) {
  std::erase_if(observers_, [](const auto& known) { return known.expired(); });
  auto kept = std::make_shared<Observer>(std::move(observer));
  observers_.push_back(kept);
  return kept;
}

void CDataCenter::Notify(const DcEvent& event) {
  for (const auto& observer : std::vector(observers_)) {  // A copy: an observer may bring in another.
    if (const auto alive = observer.lock()) (*alive)(event);
  }
}

bool CDcNode::Open(CDataCenter* center, std::string_view path) {
  Close();
  if (!center || path.empty()) return false;

  std::shared_ptr<DcNodeData> node = center->root_;
  for (const std::string& name : NamesIn(path)) {
    const auto child = node->FindChild(DcPathJoin(node->path, name));
    if (child == node->children.end()) return false;
    node = *child;
  }
  node_ = node;
  return true;
}

bool CDcNode::Create(CDataCenter* center, std::string_view path) {
  if (!Open(center, path.empty() ? path : kRootPath)) return false;

  for (const std::string& name : NamesIn(path)) {
    const std::shared_ptr<DcNodeData> parent = node_.lock();
    if (!parent) return false;

    const std::string child_path = DcPathJoin(parent->path, name);
    if (const auto child = parent->FindChild(child_path); child != parent->children.end()) {
      node_ = *child;
      continue;
    }
    node_ = parent->children.emplace_back(std::make_shared<DcNodeData>(DcNodeData{center, parent, child_path}));
    center->Notify({DcEvent::Kind::kCreated, child_path});
  }
  return IsOpen();
}

bool CDcNode::Delete() {
  const std::shared_ptr<DcNodeData> node = node_.lock();
  const std::shared_ptr<DcNodeData> parent = node ? node->parent.lock() : nullptr;
  if (!parent) return false;

  node->center->Notify({DcEvent::Kind::kRemoved, node->path});
  std::erase(parent->children, node);
  return true;
}

bool CDcNode::Rename(std::string_view label) {
  const bool is_marker = label.starts_with(kBeforeMarker) || label.starts_with(kAfterMarker);
  return is_marker ? MoveBeside(label) : SetValue(kLabelKey, label);
}

bool CDcNode::MoveBeside(std::string_view marker) {
  const std::shared_ptr<DcNodeData> node = node_.lock();
  const std::shared_ptr<DcNodeData> parent = node ? node->parent.lock() : nullptr;
  if (!parent) return false;

  const std::string_view named = marker.substr(1);
  const std::string sibling = named.starts_with(kSeparator) ? std::string(named) : DcPathJoin(parent->path, named);
  if (sibling == node->path || parent->FindChild(sibling) == parent->children.end()) return false;

  std::erase(parent->children, node);
  parent->children.insert(parent->FindChild(sibling) + (marker.front() == kAfterMarker ? 1 : 0), node);
  node->center->Notify({DcEvent::Kind::kMoved, node->path, {}, std::string(marker)});
  return true;
}

std::string CDcNode::GetPath() const {
  const auto node = node_.lock();
  return node ? node->path : std::string();
}

std::vector<CDcNode> CDcNode::GetChildren() const {
  std::vector<CDcNode> children;
  if (const auto node = node_.lock()) {
    for (const auto& child : node->children) children.emplace_back().node_ = child;
  }
  return children;
}

bool CDcNode::GetValue(std::string_view key, std::string* value) const {
  const auto node = node_.lock();
  if (!node) return false;

  const auto found = node->values.find(key);
  if (found == node->values.end()) return false;
  *value = found->second;
  return true;
}

bool CDcNode::SetValue(std::string_view key, std::string_view value) {
  const auto node = node_.lock();
  if (!node || key.empty()) return false;

  const DcEvent event{DcEvent::Kind::kValueSet, node->path, std::string(key), std::string(value)};
  if (!key.starts_with(kCommandPrefix)) node->values[event.key] = event.value;
  node->center->Notify(event);
  return true;
}

std::string CDcNode::GetValue(std::string_view key) const {
  std::string value;
  GetValue(key, &value);
  return value;
}

CDcNode::Values CDcNode::GetValues() const {
  const auto node = node_.lock();
  return node ? node->values : Values();
}

std::string CDcNode::GetURL() const { return GetValue(kUrlKey); }

bool CDcNode::SetURL(std::string_view url) { return SetValue(kUrlKey, url); }

std::string DcPathGetParent(std::string_view path) {
  std::vector<std::string> names = NamesIn(path);
  if (names.empty()) return {};

  names.pop_back();
  return kSeparator + Join(names, kRootPath);
}

std::string DcPathJoin(std::string_view parent, std::string_view name) {
  return std::string(TrimRight(parent, kRootPath)) + kSeparator + std::string(name);
}

}  // namespace lumbra
