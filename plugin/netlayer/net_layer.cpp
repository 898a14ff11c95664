/*
 * Presents one network class as a group layer whose children `SubLayers` keeps in step with it. A
 * URL, from `put_URL`, login parts or a stored stream, opens the class, and the children are
 * synced after that. `network_` is the pointer that the methods work with: it refers either to the
 * class in `own_network_` or to one lent through `Attach_XClsHandle`, which `borrowed_` records.
 * Grading leaves the data alone, as `Draw` puts a fresh condition on the line children before the
 * inner group draws them.
 */
#include "plugin/netlayer/net_layer.h"

#include "common/data/classes/class_helpers.h"
#include "common/data/naming/data_identifier.h"
#include "common/utility/url_login.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/document/layer/edit_registration.h"
#include "platform/display/display.h"
#include "platform/geodb/classes/network.h"
#include "platform/geodb/database.h"
#include "platform/geodb/servers/logins.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "platform/storage/archive.h"
#include "plugin/netlayer/graded_condition.h"

namespace lumbra {
namespace {

constexpr std::string_view kUrlStream = "Url";
constexpr std::string_view kLayeringStream = "Layering";

// The layer must offer `ILayerCase`, which `Draw` checks beforehand; `ILayerFilter` is optional.
void Restrict(IMapLayer& pipes, const std::string& condition) {
  As<ILayerCase>(&pipes)->SetCaseCondition(condition);
  if (const auto filter = As<ILayerFilter>(&pipes)) filter->SetAttCondition(condition);
}

}  // namespace

CQelNetLayer::CQelNetLayer() = default;
CQelNetLayer::~CQelNetLayer() = default;

HRESULT CQelNetLayer::FinalConstruct() {
  const HRESULT created = CreateInnerGroup();
  if (Failed(created)) return created;
  // A failure here does not fail the layer, so `options_` may be null and each use of it has to
  // test for that.
  options_ = CreateInstance<IQelNetLayeringOptions>(CLSID_QelNetLayeringOptions);
  return created;
}

void CQelNetLayer::FinalRelease() {
  // Sub-layers hold bare pointers to classes that the loans keep open. One that is still
  // referenced elsewhere would be left with a dangling pointer, so the classes are taken back
  // before anything is freed.
  sub_layers_.DetachAll();
  ReleaseInnerGroup();
  options_ = nullptr;
  FreeNetClass();
}

bool CQelNetLayer::OpenNetClass() {
  if (network_) return false;
  XClsPtr opened;
  int32_t kind = 0;
  // A class of another kind is closed again as `opened` goes out of scope, and `network_` stays
  // null.
  if (!CSOpenXClsByUrl(url_, opened, kind) || kind != SpaceKind::kNetwork) return false;
  network_ = CSCastToGeomNetCls(opened.get(), kind);
  own_network_ = std::move(opened);
  borrowed_ = false;

  // The sub-layers' URLs have no login, and find it here.
  const CQelDataIdentifier identity(network_);
  if (!identity.server.empty() && !EqualsNoCase(identity.server, kLocalServerName)) {
    AppendLoginInfo(identity.server, identity.user, identity.password);
  }
  // A layer that has a name keeps it when its URL changes.
  if (LayerNameOf(*this).empty()) put_LayerName(network_->GetSpaceName());
  return true;
}

// Serves both cases: an owned class is destroyed, a borrowed one merely forgotten. `borrowed_` is
// left for the caller to set.
void CQelNetLayer::FreeNetClass() {
  network_ = nullptr;
  own_network_.reset();
}

void CQelNetLayer::SyncSubLayers() {
  if (network_) sub_layers_.Sync(*inner_group(), *network_);
}

HRESULT CQelNetLayer::get_GeomNetCls(CGeomNetCls** network) {
  if (!network) return S_FALSE;
  // The return value is of no use here, being false also for a class that was open before; the
  // pointer decides.
  OpenNetClass();
  *network = network_;
  return OkOrFalse(network_);
}

// An object that is no network is refused and changes nothing, while null passes and lets go of
// the present class.
HRESULT CQelNetLayer::Attach_XClsHandle(CObjectSpace* opened_class) {
  auto* const network = dynamic_cast<CGeomNetCls*>(opened_class);
  if (opened_class && !network) return S_FALSE;
  // Without this, attaching the layer's own class again would destroy it in `FreeNetClass` and
  // keep the dead pointer.
  if (network == network_) return S_OK;

  FreeNetClass();
  network_ = network;
  if (network_) {
    borrowed_ = true;
    // Must follow the assignment of `network_`, from which `get_URL` derives its answer. The URL
    // remains after a detach, so `get_GeomNetCls` can try to open the class by it.
    get_URL(&url_);
  }
  return S_OK;
}

// An owned class stays open, and the answer is then S_FALSE.
HRESULT CQelNetLayer::Detach_XClsHandle() {
  if (borrowed_) network_ = nullptr;
  return OkOrFalse(borrowed_);
}

HRESULT CQelNetLayer::GetSRS(MAP_SRSstruct* reference) {
  const CGDataBase* const database = network_ ? network_->GetGDataBase() : nullptr;
  if (!reference || !database) return S_FALSE;
  const std::optional<ClassInfo> dataset = database->fds_GetInfo(network_->GetDsID());
  return OkOrFalse(dataset && database->sRef_Get(dataset->srs_id, reference));
}

// The old class has to go first, since `OpenNetClass` returns at once while one is set. If the new
// URL opens nothing, it is stored all the same, and the sync is skipped, so the old children stay.
HRESULT CQelNetLayer::put_URL(std::string_view url) {
  FreeNetClass();
  borrowed_ = false;
  url_ = url;
  OpenNetClass();
  SyncSubLayers();
  return S_OK;
}

HRESULT CQelNetLayer::get_URL(std::string* url) {
  return Give(url, network_ ? UrlWithoutLogin(CSGetXClsUrlByPtr(network_)) : url_);
}

HRESULT CQelNetLayer::get_DataSource(std::string* server) {
  return server ? GetGDBLogInfo(server, nullptr, nullptr, nullptr, nullptr) : S_FALSE;
}

HRESULT CQelNetLayer::GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login,
                                    std::string* password, int32_t* class_id) {
  if (!network_) return S_FALSE;
  const CQelDataIdentifier identity(network_);
  Give(server, identity.server);
  Give(database_id, identity.database_id);
  Give(login, identity.user);
  Give(password, identity.password);
  Give(class_id, identity.class_id);
  return S_OK;
}

HRESULT CQelNetLayer::SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                                    int32_t class_id) {
  CQelDataIdentifier identity;
  identity.server = server.value_or("");
  identity.user = login.value_or("");
  identity.password = password.value_or("");
  identity.database_id = database_id;
  identity.class_id = class_id;
  // Parts that do not lead to a network stop here, with the present class and URL untouched.
  if (!identity.Identify() || identity.kind != SpaceKind::kNetwork) return S_FALSE;
  return put_URL(identity.url);
}

HRESULT CQelNetLayer::get_LayeringOptions(Ref<IQelNetLayeringOptions>* options) {
  return options_ ? Give(options, options_, E_POINTER) : S_FALSE;
}

HRESULT CQelNetLayer::Draw(int16_t type, IDisplay* display, ICancel* cancel) {
  const Layering layering = options_ ? ReadLayering(*options_) : Layering();
  const Ref<ITransformation> view = display ? display->GetTransformation() : nullptr;
  // Worked out anew for each draw because it depends on the display's scale. Without a display or
  // its transformation there is none, and the pipes are drawn unthinned.
  const std::optional<std::string> condition = view ? GradedCondition(layering, view->GetScale()) : std::nullopt;

  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) {
    const auto restriction = child.As<ILayerCase>();
    if (!restriction || !IsLineSubLayer(*child)) continue;
    // Cleared even when no condition follows; otherwise the case set at an earlier scale would
    // linger after zooming in, or after the grading field was changed to one that this child
    // lacks.
    restriction->ClearCase();
    if (condition && SubLayerHasField(*child, layering.field_name)) Restrict(*child, *condition);
  }
  return GroupProxy::Draw(type, display, cancel);
}

HRESULT CQelNetLayer::SyncEditLayer(IUnknown* view) {
  if (view) SyncEditLists(view, LayerStateOf(*this), {this, kEditNetworks});
  return OkOrFalse(view);
}

// Passes the active state whatever the layer's own is, unlike `SyncEditLayer`.
HRESULT CQelNetLayer::PutEditLayer(IUnknown* view) {
  SyncEditLists(view, kLayerActive, {this, kEditNetworks});
  return S_OK;
}

HRESULT CQelNetLayer::RemoveFromAllViews() {
  for (const Ref<IMapLayer>& layer : AllLayersOf(*this)) removeFromAllMapView(layer.get());
  removeFromAllMapView(this);
  return S_OK;
}

// A stream that is absent is passed over and leaves its setting as it was; the result is that of
// the inner group alone.
HRESULT CQelNetLayer::Load(IStorage* storage) {
  Ref<IStream> stream;
  if (storage && storage->OpenStream(kUrlStream, &stream) == S_OK) {
    ReadFields(*stream, CountedWideText(url_));
    // Comes before the group loads, because the children's stored URLs rely on the login that this
    // registers.
    OpenNetClass();
  }
  if (storage && options_ && storage->OpenStream(kLayeringStream, &stream) == S_OK) options_->Load(stream.get());

  const HRESULT loaded = GroupProxy::Load(storage);
  SyncSubLayers();
  // Runs after the sync so that children added by it are adopted too.
  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) Adopt(child.get());
  return loaded;
}

HRESULT CQelNetLayer::Save(IStorage* storage, bool same_as_load) {
  if (!storage) return GroupProxy::Save(storage, same_as_load);

  std::string url;
  get_URL(&url);
  const Ref<IStream> url_stream = OpenOrCreateStream(*storage, kUrlStream);
  // With no network open, `get_URL` hands back the text as it was given, login included, so the
  // login is removed here as well.
  const bool url_saved = url_stream && WriteFields(*url_stream, CountedWideText(UrlWithoutLogin(url)));
  const bool options_saved = !options_ || options_->Save(OpenOrCreateStream(*storage, kLayeringStream).get()) == S_OK;

  const HRESULT group_saved = GroupProxy::Save(storage, same_as_load);
  // Any result of the group other than S_OK goes out unchanged; a failed stream only turns S_OK
  // into S_FALSE.
  return group_saved == S_OK ? OkOrFalse(url_saved && options_saved) : group_saved;
}

}  // namespace lumbra
