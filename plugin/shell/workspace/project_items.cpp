// The panel's operations that add, remove and arrange items, and change how they are shown.

#include "common/data/classes/class_helpers.h"
#include "common/data/naming/data_identifier.h"
#include "common/utility/strings.h"
#include "common/utility/url_login.h"
#include "common/utility/wait_cursor.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/document/node/node_link.h"
#include "platform/framework/map_view.h"
#include "platform/geodb/classes/network.h"
#include "plugin/shell/templates/new_from_template.h"
#include "plugin/shell/workspace/project_panel.h"
#include "suite/project/items/node_types.h"
#include "suite/shell/data/data_browser.h"
#include "suite/shell/layer_editing.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/tree/tree_commands.h"

namespace lumbra {
namespace {

// Pairs of label and pattern separated by "|", with "||" at the end. The project file dialogs use
// a different notation, with the pattern in brackets and ";;" between types.
constexpr std::string_view kDataFilter =
    "所有类型(*.*)|*.*|HDF 文件(*.hdf)|*.hdf|影像文件(*.msi;*.img;*.tif;*.pix;*.bmp;*.jpg;*.gif)|"
    "*.msi;*.img;*.tif;*.pix;*.bmp;*.jpg;*.gif|XML 配置文件(*.xml)|*.xml|"
    "Korvel 所有格式|fcls;sfcls;acls;ocls;cadcls;ncls;mapset;3dfcls;ras;rcat||";

std::vector<std::string> ListOf(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  CTSplitString(text, separator, &pieces);
  return pieces;
}

/// Draws the view that the editing tools work in anew; nothing without one.
void RefreshActiveView() {
  if (Ref<IMapView> view; getActiveView(&view)) view->Update(kUpdateEverything);
}

}  // namespace

CDlgQelProject::NodeLock::NodeLock(CDataCenter* center, std::string_view path) {
  // A path that does not open leaves the tree unlocked, and the operation goes on without the
  // lock.
  if (node_.Open(center, path)) node_.SetValue(kLockTreeCommand);
}

Ref<IMapLayer> CDlgQelProject::LayerAt(std::string_view path) const {
  Ref<IMapLayer> layer;
  // A layer that is found but not valid is also returned as null, so callers need a single test.
  return CXGetLayer(GetProject(), path, &layer) && IsLayerValid(layer.get()) ? layer : nullptr;
}

std::vector<Ref<IMapLayer>> CDlgQelProject::LayersAt(std::string_view paths) const {
  std::vector<Ref<IMapLayer>> layers;
  for (const std::string& path : ListOf(paths, "\n")) {
    // Paths without a valid layer are left out and the order is kept: three paths of which one has
    // no layer give two layers. The result must therefore not be matched to the paths by index.
    if (Ref<IMapLayer> layer = LayerAt(path)) layers.push_back(std::move(layer));
  }
  return layers;
}

CDcNode CDlgQelProject::NodeAt(std::string_view path) const {
  CDcNode node;
  // An empty path gives a node that is not open, which callers can tell by IsOpen.
  if (!path.empty()) node.Open(GetDataCenter(), path);
  return node;
}

bool CDlgQelProject::CreateItem(std::string_view group) {
  return project_ && CreateDataFromTemplate(GetProject(), group) > 0;
}

bool CDlgQelProject::AppendItem(std::string_view group, std::string_view urls) {
  if (!project_) return false;
  // Without addresses the user is asked and may choose several; otherwise the text is a list
  // separated by ";".
  const std::vector<std::string> chosen =
      urls.empty() ? BrowseForData(kDataFilter, /*multiple=*/true) : ListOf(urls, ";");

  std::vector<std::string> failed;
  {
    // The inner block ends the lock and the wait cursor before the message box below waits for the
    // user.
    const CQelWaitCursor waiting;
    const NodeLock lock(GetDataCenter(), group);
    for (const std::string& url : chosen) {
      // A failure does not stop the loop; the remaining addresses are still tried and the failures
      // are reported together.
      if (!AppendDataUrl(group, url)) failed.push_back(UrlWithoutLogin(url));
    }
  }
  if (!failed.empty()) _uiMsgInfo("在添加以下数据时发生错误:\n" + Join(failed, "\n"));
  // Tells whether there was anything to add, not whether it worked: false after a cancelled
  // choice, true even if every address failed.
  return !chosen.empty();
}

bool CDlgQelProject::AppendDataUrl(std::string_view group, std::string_view url) {
  const CQelDataUrl parsed(url);
  // A network on the local server is added as a group with its classes as items. Any other
  // address, including a network on another server, becomes one item.
  const bool local_network =
      parsed.GetXClsType() == SpaceKind::kNetwork && EqualsNoCase(parsed.server, kLocalServerName);
  return local_network ? AppendLocalNetwork(group, url) : CXAppendItem(GetProject(), group, url) != kNoItem;
}

bool CDlgQelProject::AppendLocalNetwork(std::string_view group, std::string_view url) {
  const CQelDataIdentifier identity(url, /*open=*/true);
  CGeomNetCls* const network = CSCastToGeomNetCls(identity.object, identity.kind);
  // Tested before the group is created, so that a network without classes leaves no empty group
  // behind.
  if (!network || network->GetAllSFeatureCls().empty()) return false;

  // The group has to exist first, because its path is where the classes are added.
  const std::string path = CXGetItemDcPath(GetProject(), CXAppendGroup(GetProject(), group, network->GetSpaceName()));
  if (path.empty()) return false;
  for (const std::shared_ptr<CSFeatureCls>& member : network->GetMemberSFeatureCls())
    CXAppendItem(GetProject(), path, CSGetXClsUrlByPtr(member.get()));
  return true;
}

void CDlgQelProject::OnTreeUrlsDropped(std::string_view drop_text) {
  if (!GetDataCenter()) return;
  // The text reads "group;marker;url;url...". The marker may be empty, but its field must be
  // there, so "group;" passes with no addresses and "group" alone is ignored.
  const std::vector<std::string> fields = Split(drop_text, ';');
  if (fields.size() < 2) return;
  const std::string& group = fields[0];
  const std::string& marker = fields[1];

  // Each lands next to the same sibling, so behind it the last must go first.
  std::vector<std::string> urls(fields.begin() + 2, fields.end());
  if (marker.starts_with('<')) {
    // Dropping a, b, c with "<x" adds c, b, a. Each lands directly behind x and pushes the earlier
    // ones on, which leaves x, a, b, c.
    std::ranges::reverse(urls);
  } else if (!marker.empty() && !marker.starts_with('>')) {
    // Nothing is added for a marker of another form, but the group is still expanded at the end.
    urls.clear();
  }

  const CQelWaitCursor waiting;
  const NodeLock lock(GetDataCenter(), group);
  for (const std::string& url : urls) {
    CDcNode node = NodeAt(CXGetItemDcPath(GetProject(), CXAppendItem(GetProject(), group, url)));
    // With an empty marker the new item stays where CXAppendItem put it.
    if (!marker.empty()) {
      node.Rename(marker);
      node.SetValue(kAdjustTreeCommand, marker);
      node.SetValue(kAdjustTreeCommand);
    }
    node.SetValue(kUpdateTreeCommand);
  }
  NodeAt(group).SetValue(kExpandedKey, FormatNodeFlag(true));
}

bool CDlgQelProject::AppendGroup(std::string_view parent) {
  // The new group goes straight into label editing, so the user can name it at once.
  return RenameItem(CXGetItemDcPath(GetProject(), CXAppendGroup(GetProject(), parent)));
}

bool CDlgQelProject::RenameItem(std::string_view path) {
  CDcNode node = NodeAt(path);
  node.SetValue(kFocusTreeCommand, FormatNodeFlag(true));
  node.SetValue(kEditLabelTreeCommand);
  // Tells whether the node exists. Whether the user then changes the label is not known here.
  return node.IsOpen();
}

bool CDlgQelProject::RemoveItems(std::string_view paths) {
  // Done before the paths are checked, so the current tool ends even if nothing is removed.
  CLExitCurrTool();
  const std::vector<std::string> items = ListOf(paths, "\n");
  // An item without a parent is refused, since the parent is the node that gets locked.
  if (!project_ || items.empty() || DcPathGetParent(items.front()).empty()) return false;

  const CQelWaitCursor waiting;
  const NodeLock lock(GetDataCenter(), DcPathGetParent(items.front()));
  for (const std::string& path : items) CXRemoveItem(GetProject(), path);
  return true;
}

bool CDlgQelProject::SortByType(std::string_view group) {
  if (!CXSortByType(GetProject(), group)) return false;
  CDcNode node = NodeAt(group);
  // The order matters: the tree is locked before it is told of the new order and unlocked last.
  for (const std::string_view command : {kLockTreeCommand, kSortedTreeCommand, kUnlockTreeCommand})
    node.SetValue(command);
  return MarkDirty();
}

bool CDlgQelProject::LockItemNode(std::string_view path, bool lock) {
  CDcNode node = NodeAt(path);
  // Unlike a NodeLock, this lock is not tied to a scope: the caller has to call again with false
  // to end it.
  node.SetValue(lock ? kLockTreeCommand : kUnlockTreeCommand);
  return node.IsOpen();
}

bool CDlgQelProject::SetStates(std::string_view paths, uint32_t state, Reach reach) {
  const std::vector<std::string> items = ListOf(paths, "\n");
  if (!project_ || items.empty()) return false;

  const NodeLock lock(GetDataCenter(), items.front());
  for (const Ref<IMapLayer>& layer : LayersAt(paths)) {
    EHSetLayerState(layer.get(), state);
    if (reach == Reach::kSubLayers) SetSubLayerState(layer.As<IGroupLayer>().get(), state);
    // Inside the loop, so paths without any valid layer leave the project unmarked although the
    // result is true.
    MarkDirty();
  }
  return true;
}

void CDlgQelProject::OnTreeStateToggled(const CDcNode& node, std::string_view state) {
  const std::optional<uint32_t> asked = LayerStateOfWord(state);
  // A word that names no state is ignored. The test is on the optional, so a state of 0 is still
  // applied.
  if (asked) EHSetLayerState(LayerAt(node.GetPath()).get(), *asked);
}

bool CDlgQelProject::SwitchSubType(std::string_view path, bool on) {
  // A subtype is not a layer itself. The layer to switch belongs to the parent path, while the
  // code comes from the subtype's own node.
  const auto numbers = LayerAt(DcPathGetParent(path)).As<IDataLayer>();
  CDcNode node = NodeAt(path);
  std::string code;
  if (!numbers || !node.GetValue(kSubCodeKey, &code)) return false;

  numbers->TurnOnOffLayer(LeadingInteger(code), on);
  return NoteChange();
}

bool CDlgQelProject::SetMapsetMode(std::string_view path, MapSetMode mode) {
  const auto map_set = LayerAt(path).As<IMapSetLayer>();
  if (!map_set) return false;

  MapSetMode present = mode;
  map_set->get_DisplayMode(&present);
  // A mode that is already set counts as success without a write, a redraw or a changed project.
  return present == mode || (map_set->put_DisplayMode(mode) == S_OK && NoteChange());
}

bool CDlgQelProject::GoToItemRange(std::string_view path) {
  const Ref<IMapLayer> layer = LayerAt(path);
  D_RECT bound;
  // Stays 0 without a layer, so the bound is used only after the layer has reported it as valid.
  int32_t valid = 0;
  if (layer) layer->GetLayerBound(&bound, &valid);
  return valid > 0 && CLGoToRect(bound);
}

// The caller passes the setter, so the smallest and the largest scale share this code; the limit
// becomes the scale of the current view.
bool CDlgQelProject::SetScaleLimit(std::string_view path, HRESULT (IMapLayer::*put_limit)(double)) {
  const Ref<IMapLayer> layer = LayerAt(path);
  double scale = 0;
  if (!layer || !CLGetCurrScale(&scale)) return false;

  (layer.get()->*put_limit)(scale);
  return MarkDirty();
}

bool CDlgQelProject::ResetItemSpaceBound(std::string_view path) {
  const Ref<IMapLayer> layer = LayerAt(path);
  if (!layer) return false;

  const CQelWaitCursor waiting;
  // Must come before the redraw, which would otherwise show the old range.
  UI_ReCalculateDomain(layer.get());
  RefreshActiveView();
  return true;
}

}  // namespace lumbra
