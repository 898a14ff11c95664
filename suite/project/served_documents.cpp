/*
 * Keeps a server's projects by map name, with a separate data centre for each document.
 */
#include "suite/project/served_documents.h"

#include "platform/framework/data_center.h"

namespace lumbra {

CPipeDocument::CPipeDocument() : center_(std::make_unique<CDataCenter>()) {}

// Defined here because destroying `center_` needs the complete `CDataCenter`.
CPipeDocument::~CPipeDocument() = default;

bool CPipeDocument::Open(std::string_view path, std::string* why) {
  // The former project goes before the file is read, so a failed opening leaves none.
  project_ = CXCreateQelData(center_.get());
  if (!CXOpenProject(project_.get(), path, purpose_, why)) project_.reset();
  return project_ != nullptr;
}

void CMapDocMng::AddDocument(std::string_view name, std::unique_ptr<CPipeDocument> document) {
  documents_.insert_or_assign(std::string(name), std::move(document));
}

CPipeDocument* CMapDocMng::GetDocument(std::string_view name) const {
  const auto found = documents_.find(name);
  return found == documents_.end() ? nullptr : found->second.get();
}

void CMapDocMng::GetDocumentNameLst(std::vector<std::string>* names) const {
  names->clear();
  for (const auto& [name, document] : documents_) names->push_back(name);
}

}  // namespace lumbra
