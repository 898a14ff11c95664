#include "common/utility/prop_reference.h"

#include "common/utility/paths.h"
#include "platform/os/xml.h"

namespace lumbra {

CQelPropReference::~CQelPropReference() {
  Detach();
  DetachParent();
  DetachChildren();
}

void CQelPropReference::CommonConstruct() {
  // Both sides let go, so that neither the node nor the parent keeps a reference that no longer knows it.
  Detach();
  if (parent_) parent_->children_.erase(name_);
  parent_ = nullptr;
}

Guid CQelPropReference::GetGuid() const { return Guid::Parse(GetGuidString()).value_or(GUID_NULL); }

bool CQelPropReference::Commit(bool notify) {
  if (node_) node_->CommitReference(this);
  for (const auto& [name, child] : children_) child->Commit(false);
  if (node_ && notify) node_->NotifyReferences(this);
  return true;
}

bool CQelPropReference::Update() {
  if (!node_ || !OnSetValue(node_->GetValue())) return false;
  for (const auto& [name, child] : children_) child->Update();
  return true;
}

bool CQelPropReference::OnGetAlias(std::string* alias) { return Give(alias, alias_) == S_OK; }

bool CQelPropReference::Attach(CQelPropNode* node) {
  if (!AttachNode(node)) return false;
  for (const auto& [name, child] : children_) child->AttachBelow(*node);
  return true;
}

bool CQelPropReference::AttachNode(CQelPropNode* node) {
  if (node) node->AttachReference(this);
  return node != nullptr;
}

void CQelPropReference::AttachBelow(CQelPropNode& parent_node) {
  Variant value = Variant::Missing();
  std::string alias;
  OnGetValue(&value);
  OnGetAlias(&alias);
  Attach(parent_node.AddChild(name_, value, alias));
}

void CQelPropReference::Detach(bool remove_empty_node) {
  CQelPropNode* const node = node_;
  if (!node) return;

  node->DetachReference(this);
  if (remove_empty_node && node->GetReferenceCount() == 0 && node->GetParent()) node->GetParent()->RemoveChild(node);
}

bool CQelPropReference::AttachParent(CQelPropReference* parent, std::string_view name, Alias alias) {
  if (!AttachParentOnly(parent, name, alias)) return false;
  if (parent->node_) AttachBelow(*parent->node_);
  return true;
}

bool CQelPropReference::AttachParentOnly(CQelPropReference* parent, std::string_view name, Alias alias) {
  if (!parent || name.empty()) return false;

  // Copied first: either may be the very text that leaving the old parent clears.
  const std::string new_name(name);
  const std::string new_alias(alias.value_or(""));
  DetachParent();
  if (const auto taken = parent->children_.find(new_name); taken != parent->children_.end()) {
    taken->second->DetachParent();
  }

  name_ = new_name;
  alias_ = new_alias;
  parent_ = parent;
  parent->children_[name_] = this;
  return true;
}

void CQelPropReference::DetachParent() {
  if (parent_) parent_->children_.erase(name_);
  parent_ = nullptr;
  name_.clear();
  alias_.clear();
}

bool CQelPropReference::AddChild(CQelPropReference* child, std::string_view name, Alias alias) {
  return child && child->AttachParent(this, name, alias);
}

bool CQelPropReference::RemoveChild(CQelPropReference* child) {
  if (!child || child->parent_ != this) return false;
  child->DetachParent();
  return true;
}

void CQelPropReference::DetachChildren() {
  while (!children_.empty()) children_.begin()->second->DetachParent();
}

void CQelPropReference::GetNextChild(Position* position, std::string* name, CQelPropReference** child) const {
  const auto found = *position ? children_.find((*position)->name_) : children_.end();
  const bool is_child = found != children_.end() && found->second == *position;
  *child = is_child ? found->second : nullptr;
  *position = is_child && std::next(found) != children_.end() ? std::next(found)->second : nullptr;
  if (*child) *name = found->first;
}

CQelPropReference* CQelPropReference::Find(const std::function<bool(const CQelPropReference&)>& matches) const {
  for (const auto& [name, child] : children_) {
    if (matches(*child)) return child;
    if (CQelPropReference* found = child->Find(matches)) return found;
  }
  return nullptr;
}

CQelPropReference* CQelPropReference::FindChild(std::string_view name) const {
  return Find([&](const CQelPropReference& child) { return child.name_ == name; });
}

CQelPropReference* CQelPropReference::FindChildByAlias(std::string_view alias) const {
  return Find([&](const CQelPropReference& child) { return child.node_ && child.node_->GetAlias() == alias; });
}

bool CQelPropReference::WhileBound(const std::function<bool()>& work) {
  CQelPropNode temporary_root;
  if (!node_) Attach(&temporary_root);
  return work();
}

bool CQelPropReference::LoadFromXml(std::string_view path) {
  return WhileBound([&] { return node_->ReadXmlFile(path) && Update(); });
}

bool CQelPropReference::LoadFromXmlNode(const CXMLNode& element) {
  return WhileBound([&] { return node_->ReadXml(element) && Update(); });
}

bool CQelPropReference::LoadFromXmlText(std::string_view xml) {
  return WhileBound([&] { return node_->ReadXmlText(xml) && Update(); });
}

bool CQelPropReference::SaveToXml(std::string_view path) {
  return WhileBound([&] { return Commit(true) && node_->WriteXmlFile(path); });
}

bool CQelPropReference::SaveToXmlText(std::string* xml) {
  return WhileBound([&] { return Commit(true) && node_->WriteXmlText(xml); });
}

bool CQelPropReference::SaveToXmlNode(CXMLNode element) {
  return WhileBound([&] { return node_->WriteXml(element); });
}

bool CQelPropReference::IsValueChanged() {
  Variant value;
  return node_ && OnGetValue(&value) && value != node_->GetValue();
}

bool CQelPropReference::CollectValues() {
  if (node_) node_->CollectReferenceValues();
  return node_ != nullptr;
}

bool CQelPropSerial::Load(std::string_view path) {
  path_ = path;
  return !CTIsFileExist(path_) || LoadFromXml(path_);
}

}  // namespace lumbra
