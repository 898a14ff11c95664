// The panel's operations on layers that show a map service.

#include "plugin/shell/projection/service_layers.h"

#include <fmt/format.h>

#include <QProcess>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "platform/os/components.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "plugin/shell/projection/projection_tool.h"
#include "plugin/shell/workspace/project_panel.h"
#include "suite/project/services/service_settings.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr int kRegistrationMilliseconds = 30000;

struct Component {
  std::string_view prog_id;
  std::string_view library;
};

constexpr Component kOgc{kOgcProgId, "QelOGC.so"};
constexpr Component kBms{kBmsProgId, "QelBMS.so"};

struct ServiceKind {
  std::string_view name;
  Component component;
  /// Empty when the component asks the user.
  std::string_view url;
};

constexpr ServiceKind kServiceKinds[] = {
    {"WMTS", kOgc, ""},
    {"GoogleMap", kBms, "auto:VectorMap"},
    {"GoogleSatellite", kBms, "auto:SatelliteImage"},
    {"GoogleRoad", kBms, "auto:RoadNameData"},
    {"BaiduMap", kBms, "auto:BaiduVector"},
    {"BaiduSatellite", kBms, "auto:BaiduSatellite"},
    {"BaiduRoad", kBms, "auto:BaiduRoadName"},
    {"TiandituMap", kOgc, "INTERNAL_FORMAT_TIANDITU_VECTOR,"},
    {"TiandituMapNote", kOgc, "INTERNAL_FORMAT_TIANDITU_VECTOR_NOTE,"},
    {"TiandituSatellite", kOgc, "INTERNAL_FORMAT_TIANDITU_SATELITE,"},
    {"TiandituSatelliteNote", kOgc, "INTERNAL_FORMAT_TIANDITU_SATELITE_NOTE,"},
    {"DynamicTile", kOgc, "INTERNAL_FORMAT_DYNAMIC,"},
};

/// Tells the user when there is none.
Ref<IMapServer> CreateServer(const Component& component) {
  if (auto server = CreateInstance<IMapServer>(component.prog_id)) return server;
  RegisterAssembly(component.library);
  if (auto server = CreateInstance<IMapServer>(component.prog_id)) return server;

  _uiMessageBox({fmt::format("缺少动态库 {} 或该动态库未使用 qelreg.exe 进行注册。", component.library),
                 MessageKind::kInformation, Buttons::kOk, "COM 组件未注册"});
  return nullptr;
}

Ref<IImageLayer> CreateServiceLayer(const ServiceKind& kind) {
  const Ref<IMapServer> server = CreateServer(kind.component);
  std::string url(kind.url);
  if (!server || (url.empty() && server->ShowLayerUI(&url) != S_OK)) return nullptr;
  if (url.empty() || Failed(server->PutURL(url))) return nullptr;

  const auto layer = CreateInstance<IImageLayer>(CLSID_ImageLayer);
  if (!layer || Failed(layer->PutServer(server.get(), kind.component.prog_id))) return nullptr;

  Variant name;
  if (Failed(server->GetInfo("name", &name)) || Failed(layer->put_LayerName(name.ToText().value_or(""))))
    return nullptr;
  return Failed(layer->put_LayerState(kLayerEditable)) ? nullptr : layer;
}

}  // namespace

bool RegisterAssembly(std::string_view library_file) {
  const std::filesystem::path library = ExecutableFolder() / library_file;
  if (!IsFile(library)) return false;

  QProcess program;
  program.start(ToQt((ExecutableFolder() / "qelreg").string()),
                {"--site", ToQt(SiteFolder().string()), ToQt(library.string())});
  if (!program.waitForFinished(kRegistrationMilliseconds)) return false;

  LoadRegisteredComponents();
  return true;
}

bool CDlgQelProject::AppendServiceLayerItem(std::string_view group, std::string_view kind) {
  const auto found =
      std::ranges::find_if(kServiceKinds, [&](const ServiceKind& known) { return EqualsNoCase(known.name, kind); });
  if (found == std::end(kServiceKinds)) return false;

  const Ref<IImageLayer> layer = CreateServiceLayer(*found);
  const auto parent = LayerAt(group).As<IGroupLayer>();
  // Marked changed, or closing the project would drop the layer without asking.
  return layer && parent && parent->Add(layer.get()) == S_OK && MarkDirty();
}

void CDlgQelProject::StartSvcLayerProjectionTool(std::string_view argument) {
  CLSetExternalTool(CLSID_QelTool_SvcLayerProjection, argument);
}

}  // namespace lumbra
