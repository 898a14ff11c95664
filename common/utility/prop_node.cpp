#include "common/utility/prop_node.h"

#include <algorithm>

#include "common/utility/prop_reference.h"
#include "common/utility/strings.h"
#include "platform/object/text.h"

namespace lumbra {

CQelPropNode::CQelPropNode(std::string_view name, const Variant& value, std::string_view alias)
    : name_(name), alias_(alias) {
  SetValue(value);
}

CQelPropNode::~CQelPropNode() { DetachAllReferences(); }

std::string CQelPropNode::GetPath() const { return (parent_ ? parent_->GetPath() : "") + '/' + name_; }

void CQelPropNode::SetValue(const Variant& value) {
  if (!value.IsMissing()) value_ = value;
}

CQelPropNode* CQelPropNode::AddChild(std::string_view name, const Variant& value, Alias alias) {
  return InsertChildAt(children_.size(), name, value, alias);
}

CQelPropNode* CQelPropNode::InsertChildAfter(const CQelPropNode* sibling, std::string_view name, const Variant& value,
                                             Alias alias) {
  return InsertChildAt(std::min(IndexOf(sibling) + 1, children_.size()), name, value, alias);
}

CQelPropNode* CQelPropNode::InsertChildBefore(const CQelPropNode* sibling, std::string_view name, const Variant& value,
                                              Alias alias) {
  return InsertChildAt(sibling ? IndexOf(sibling) : 0, name, value, alias);
}

CQelPropNode* CQelPropNode::InsertChildAt(size_t index, std::string_view name, const Variant& value, Alias alias) {
  if (name.empty()) return nullptr;

  CQelPropNode*& child = children_by_name_[std::string(name)];
  if (!child) {
    child = children_.insert(children_.begin() + index, std::make_unique<CQelPropNode>(name, value))->get();
    child->parent_ = this;
  }
  if (alias) child->SetAlias(*alias);
  return child;
}

size_t CQelPropNode::IndexOf(const CQelPropNode* child) const {
  return std::ranges::find(children_, child, &std::unique_ptr<CQelPropNode>::get) - children_.begin();
}

CQelPropNode* CQelPropNode::GetChild(std::string_view name) const {
  const auto found = children_by_name_.find(name);
  return found == children_by_name_.end() ? nullptr : found->second;
}

CQelPropNode* CQelPropNode::GetNodeByPath(std::string_view path, bool create) {
  std::vector<std::string> steps;
  if (!CTSplitString(path, Contains(path, "/") ? "/" : "\\", &steps)) return nullptr;

  CQelPropNode* node = this;
  for (const std::string& step : steps) {
    node = create ? node->AddChild(step) : node->GetChild(step);
    if (!node) break;
  }
  return node;
}

bool CQelPropNode::RemoveChild(const CQelPropNode* child) {
  const size_t index = IndexOf(child);
  if (index == children_.size()) return false;

  children_by_name_.erase(child->name_);
  children_.erase(children_.begin() + index);
  return true;
}

CQelPropNode* CQelPropNode::GetChildAt(Position position) const {
  return IndexOf(position) < children_.size() ? position : nullptr;
}

void CQelPropNode::GetNextChild(Position* position, std::string* name, CQelPropNode** child) const {
  const size_t index = IndexOf(*position);
  *child = index < children_.size() ? children_[index].get() : nullptr;
  *position = index + 1 < children_.size() ? children_[index + 1].get() : nullptr;
  if (*child) *name = (*child)->name_;
}

void CQelPropNode::RemoveChildren() {
  children_by_name_.clear();
  children_.clear();
}

void CQelPropNode::AttachReference(CQelPropReference* reference) {
  reference->Detach();
  references_.push_back(reference);
  reference->node_ = this;
}

void CQelPropNode::DetachReference(CQelPropReference* reference) {
  if (std::erase(references_, reference) > 0) reference->node_ = nullptr;
}

void CQelPropNode::DetachAllReferences() {
  for (CQelPropReference* reference : std::exchange(references_, {})) reference->node_ = nullptr;
}

void CQelPropNode::CommitReference(CQelPropReference* reference) {
  if (Variant value; reference->OnGetValue(&value)) Adopt(value);
}

void CQelPropNode::NotifyReferences(const CQelPropReference* except) {
  // By index, because an update may attach or detach references.
  for (size_t i = 0; i < references_.size(); ++i) {
    if (references_[i] != except) references_[i]->Update();
  }
}

void CQelPropNode::CollectReferenceValues() {
  std::vector<Variant> values;
  for (CQelPropReference* reference : references_) {
    if (Variant value; reference->OnGetValue(&value)) values.push_back(value);
  }
  const bool agreed = std::ranges::adjacent_find(values, std::not_equal_to()) == values.end();
  if (agreed && !values.empty()) Adopt(values.front());

  for (const auto& child : children_) child->CollectReferenceValues();
}

void CQelPropNode::Adopt(const Variant& value) {
  if (value == value_) return;
  value_ = value;
  modified_ = true;
}

}  // namespace lumbra
