#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/utility/letter_case.h"
#include "platform/object/text.h"
#include "suite/project/project_library.h"

namespace lumbra {

struct _GISSERVER_67_PLUG;

/// A project that a server has open.
class CPipeDocument {
 public:
  CPipeDocument();
  ~CPipeDocument();

  /// With the flag set, opening takes the file as it is and writes nothing beside it.
  void SetDocumentFstFlg(bool flag) { purpose_ = flag ? OpenFor::kServing : OpenFor::kEditing; }

  /// The record through which plug-ins of the older generation reach the server. It must outlive the document.
  void Set67Plug(_GISSERVER_67_PLUG* record) { older_plug_ = record; }
  _GISSERVER_67_PLUG* Get67Plug() const { return older_plug_; }

  /// Replaces the project that was open. When it fails, `why` says why, as `CXOpenProject` does.
  bool Open(std::string_view path, std::string* why = nullptr);

  /// Null while no project is open.
  CQelProject* GetQelData() const { return project_.get(); }

 private:
  std::unique_ptr<CDataCenter> center_;
  ProjectPtr project_;
  OpenFor purpose_ = OpenFor::kEditing;
  _GISSERVER_67_PLUG* older_plug_ = nullptr;
};

/// The documents of a server by map name, matched without regard to case in every script.
class CMapDocMng {
 public:
  /// Replaces a document of that name.
  void AddDocument(std::string_view name, std::unique_ptr<CPipeDocument> document);
  CPipeDocument* GetDocument(std::string_view name) const;
  void GetDocumentNameLst(std::vector<std::string>* names) const;
  void RemoveAll() { documents_.clear(); }

 private:
  std::map<std::string, std::unique_ptr<CPipeDocument>, LessUnicodeNoCase> documents_;
};

}  // namespace lumbra
