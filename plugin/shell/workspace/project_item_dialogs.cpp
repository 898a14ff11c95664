// The panel's operations that open a dialog or a table for an item.

#include <fmt/format.h>

#include "common/data/host/host_calls.h"
#include "platform/geodb/classes/stored_class.h"
#include "platform/geodb/database.h"
#include "platform/os/messages.h"
#include "plugin/shell/dialogs/meta_sheet.h"
#include "plugin/shell/dialogs/multi_layer_dialog.h"
#include "plugin/shell/workspace/project_panel.h"
#include "suite/project/items/data_item.h"
#include "suite/shell/data/attribute_table.h"
#include "suite/shell/data/structure_dialog.h"
#include "suite/shell/host/plug_in_interfaces.h"
#include "suite/shell/host/solution.h"
#include "suite/shell/layer_editing.h"
#include "suite/shell/properties/property_sheets.h"

namespace lumbra {
namespace {

constexpr std::string_view kInUseQuestion =
    "该数据正被占用\n该数据正被其他功能占用，直接修改属性结构可能导致访问冲突，是否立即解除其他功能对该数据的占用？";
constexpr std::string_view kStillInUse =
    "无法解除占用\n此时无法解除其他功能对该数据的占用，请手动关闭占用该数据的功能。";

/// Nothing unless the item shows a class.
std::optional<tagQelDataItem> ClassItemAt(CQelProject* project, std::string_view path) {
  tagQelDataItem item;
  // The kind is read only after the lookup has succeeded. Callers get nothing both for an unknown
  // path and for an item that is not a class.
  return CXGetInfoByDcPath(project, path, &item) && item.kind == tagQelDataItem::kClass ? std::optional(item)
                                                                                        : std::nullopt;
}

bool AnybodyObjects(int32_t message, const tagQelDataItem& item) {
  // Starts at 0, so a message that nobody answers counts as no objection.
  int32_t objection = 0;
  AmpSendMessage(message, Variant::Address(&item), &objection);
  return objection != 0;
}

/// Has every other user of the item's data let go of it, if the user agrees.
bool FreeData(const tagQelDataItem& item) {
  // The first message merely asks, so a user who declines leaves the other users of the data
  // undisturbed. The question is skipped when nobody reports a use.
  if (AnybodyObjects(kDataInUseMessage, item) && !AskYesNo(kInUseQuestion)) return false;
  // Sent even if nobody objected to the first message; an objection here means that the data is
  // still held.
  if (!AnybodyObjects(kReleaseDataMessage, item)) return true;

  _uiMsgWarning(kStillInUse);
  return false;
}

}  // namespace

bool CDlgQelProject::EditItemProperty(std::string_view paths) {
  const std::vector<Ref<IMapLayer>> layers = LayersAt(paths);
  if (layers.empty()) return false;
  // One layer gets its own property sheet, several share the display dialog. The project is marked
  // as changed only if the dialog reports success.
  return (layers.size() == 1 ? EditLayerProperties(*layers.front()) : EditLayersDisplay(layers)) && NoteChange();
}

bool CDlgQelProject::EditItemsProperty(std::string_view paths) {
  const std::vector<Ref<IMapLayer>> layers = LayersAt(paths);
  // Uses the shared display dialog even for a single layer, unlike EditItemProperty.
  if (layers.empty() || !EditLayersDisplay(layers)) return false;

  setFocus();
  return NoteChange();
}

bool CDlgQelProject::BrowseAttTable(std::string_view path) {
  const std::optional<tagQelDataItem> item = ClassItemAt(GetProject(), path);
  if (!item) return false;
  // Zero counts as success too; a negative result brings up the message.
  if (CLSendQueryDataList(item->object, {}, item->name) >= 0) return true;

  _uiMsgInfo("属性表内容为空.");
  return false;
}

bool CDlgQelProject::EditAttStruct(std::string_view path) {
  const std::optional<tagQelDataItem> item = ClassItemAt(GetProject(), path);
  const Ref<IMapLayer> layer = LayerAt(path);
  // FreeData comes last because it may ask the user and make others let go of the data, which must
  // not happen for a path without a class or a layer.
  if (!item || !layer || !FreeData(*item)) return false;

  // A class that cannot be edited is still shown, but read-only.
  _uiEditAttStru(item->object, /*read_only=*/!EHAskEditable(item->object));
  LGAppendUserLogMsg({.title = "属性结构编辑",
                      .message = fmt::format("对管网中{}图层数据的属性结构进行了编辑", LayerNameOf(*layer)),
                      .category = "维护",
                      .granularity = 2,
                      .level = 1});
  return true;
}

bool CDlgQelProject::EditMetaData(std::string_view path) {
  const std::optional<tagQelDataItem> item = ClassItemAt(GetProject(), path);
  if (!item) return false;

  // Declared before the database, which is opened with its address, so that the server is
  // destroyed after it.
  CGDBServer server;
  CGDataBase database;
  // The server must be connected before the database is opened on it; the short circuit keeps that
  // order.
  if (server.Connect(item->server, item->user, item->password) && database.Open(&server, item->database)) {
    ShowMetaSheet(database, item->object);
  }
  return true;
}

}  // namespace lumbra
