#include "lumbra/feature/shared/connected_layer.h"

#include "common/utility/url_login.h"
#include "platform/geodb/classes/table_class.h"
#include "platform/geodb/database.h"
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"

namespace lumbra {

void SetLoginTexts(tag_LayerDispInfo& info, OptionalText server, OptionalText login, OptionalText password) {
  if (server) info.server = CutToGbkSize(*server, tag_LayerDispInfo::kServerWidth - 1);
  if (login) info.login = CutToGbkSize(*login, tag_LayerDispInfo::kLoginWidth - 1);
  if (password) info.password = CutToGbkSize(*password, tag_LayerDispInfo::kPasswordWidth - 1);
}

CStoredCls* ConnectedLayer::GetDataClass() const {
  CStoredCls* const cls = adopted_class_ ? adopted_class_ : own_class_.get();
  return cls && cls->HasOpened() ? cls : nullptr;
}

CStoredCls* ConnectedLayer::CreateOwnClass() {
  own_class_ = MakeClass(Rules().class_kind);
  return own_class_.get();
}

CStoredCls* ConnectedLayer::OpenClassToHandOut() {
  if (adopted_class_ && adopted_class_->HasOpened()) return adopted_class_;
  ConnectDataSource();
  return own_class_ && own_class_->HasOpened() ? own_class_.get() : nullptr;
}

HRESULT ConnectedLayer::Attach_XClsHandle(CObjectSpace* opened_class) {
  auto* const cls = dynamic_cast<CStoredCls*>(opened_class);
  if (opened_class && (!cls || cls->GetSpaceType() != Rules().class_kind)) return S_FALSE;

  if (cls != adopted_class_) reference_ = {};
  adopted_class_ = cls;
  if (cls && cls->HasOpened() &&
      (!own_class_ || !own_class_->HasOpened() || Rules().adopted_class_renames_open_layer)) {
    info_.name = CutToGbkSize(cls->GetSpaceName(), tag_LayerDispInfo::kNameWidth - 1);
    TakeIdentityOf(*cls);
    if (const CGDBServer* server = cls->GetGDataBase()->GetGDBServer()) {
      SetLoginTexts(info_, {}, server->GetLogin().user, server->GetLogin().password);
    }
  }
  OnClassChanged(cls ? GetDataClass() : nullptr);
  return S_OK;
}

void ConnectedLayer::TakeIdentityOf(CStoredCls& cls) {
  TakeSymbolsOf(cls);
  info_.class_id = cls.GetSpaceID();

  CGDataBase* const database = cls.GetGDataBase();
  if (!database) return;
  info_.database_guid = database->GetGUID();
  if (Rules().takes_database_id) info_.database_id = database->GetDBID();
  if (const CGDBServer* server = database->GetGDBServer()) SetLoginTexts(info_, server->GetSvrName(), {}, {});
}

HRESULT ConnectedLayer::GetLayerBound(D_RECT* bound, int32_t* valid) {
  if (!bound || !valid) return S_FALSE;
  ConnectDataSource();

  // An empty class reports a range at the origin, which would draw the map's bound out to there.
  auto* const cls = DataClassAs<CSpatialCls>();
  D_RECT range;
  *valid = cls && cls->GetRange(&range) && range.IsValid() && (range != D_RECT{} || cls->GetObjCount() > 0);
  if (*valid) *bound = range;
  return OkOrFalse(*valid);
}

HRESULT ConnectedLayer::put_SpatialReference(int32_t reference_id) {
  info_.reference_id = reference_id;
  ConnectDataSource();
  if (CStoredCls* cls = GetDataClass()) cls->GetGDataBase()->sRef_Get(reference_id, &reference_);
  return S_OK;
}

HRESULT ConnectedLayer::GetSRS(MAP_SRSstruct* reference) {
  if (reference_.IsEmpty()) {
    CStoredCls* const cls = GetDataClass();
    const std::optional<ClassInfo> info = cls ? cls->GetInfo() : std::nullopt;
    if (!info || !cls->GetGDataBase()->sRef_Get(info->srs_id, &reference_)) return S_FALSE;
  }
  return Give(reference, reference_);
}

bool ConnectedLayer::IsProjectedDynamically() { return PropertyOf(this, kDynamicProjectionKey).Low16() != 0; }

void ConnectedLayer::TakeSymbolScaleOf(CStoredCls& cls) {
  if (const auto* spatial = dynamic_cast<CSpatialCls*>(&cls)) spatial->GetScaleXY(nullptr, &symbol_scale_);
}

void ConnectedLayer::TakeSymbolsOf(CStoredCls& cls) {
  TakeSymbolScaleOf(cls);
  if (const auto* spatial = dynamic_cast<CSpatialCls*>(&cls)) symbol_library_ = spatial->GetSymbolLibrary();
}

HRESULT ConnectedLayer::GiveSymbolScaleOfClass(double* scale) {
  if (CStoredCls* const cls = scale && !IsProjectedDynamically() ? OpenClassToHandOut() : nullptr) {
    TakeSymbolScaleOf(*cls);
  }
  return Give(scale, symbol_scale_);
}

HRESULT ConnectedLayer::put_SymbolScale(double scale) {
  // The scale is kept last, since opening the class brings the class's own.
  if (!IsProjectedDynamically()) {
    if (auto* const cls = dynamic_cast<CSpatialCls*>(OpenClassToHandOut())) cls->UpdateScaleXY(scale, scale);
  }
  return ClassLayerBase::put_SymbolScale(scale);
}

HRESULT ConnectedLayer::put_URL(std::string_view url) {
  // The stored way to a moved file must not stand in for a missing file of another name.
  if (NativePath(url).filename() != NativePath(relative_path_).filename()) relative_path_.clear();

  url_ = std::string(url);
  const bool opened = OpenDataByUrl();
  url_ = CutToGbkSize(UrlWithoutLogin(url_), kUrlWidth - 1);
  return OkOrFalse(opened);
}

HRESULT ConnectedLayer::get_URL(std::string* url) {
  if (!url_.empty()) return Give(url, url_);

  CStoredCls* const cls = GetDataClass();
  const CGDBServer* const server = cls ? cls->GetGDataBase()->GetGDBServer() : nullptr;
  if (!server) return S_FALSE;

  // Whoever opens the URL then finds the login that it leaves out.
  AppendLoginInfo(server->GetSvrName(), server->GetLogin().user, server->GetLogin().password);
  const std::string database = CutToGbkSize(cls->GetGDataBase()->GetName(), Rules().composed_database_width);
  return Give(url, CURL2GDBObj::GDBPath2URL({.server = server->GetSvrName(),
                                             .database = database,
                                             .classes = {{cls->GetSpaceType(), cls->GetSpaceName()}}}));
}

HRESULT ConnectedLayer::put_Modified(int32_t modified) {
  if (shows_file_) file_modified_ = modified;
  return S_OK;
}

HRESULT ConnectedLayer::get_Modified(int32_t* modified) {
  return shows_file_ ? Give(modified, file_modified_, S_OK) : S_OK;
}

HRESULT ConnectedLayer::Commit() {
  if (own_class_ && !own_class_->CommitFile()) return S_FALSE;
  file_modified_ = 0;
  return S_OK;
}

void ConnectedLayer::RegisterLogin() const { AppendLoginInfo(info_.server, info_.login, info_.password); }

void ConnectedLayer::ApplyPasswordRule() {
  if (Rules().reads_catalog_at_save) remembers_login_ = ReadCatalogSaveFlag(Rules().catalog_word);
  if (remembers_login_) return RegisterLogin();
  info_.password.clear();
}

}  // namespace lumbra
