#include "plugin/shell/templates/shipped_templates.h"

#include "common/data/classes/class_helpers.h"
#include "common/utility/temporary_database.h"
#include "platform/os/files.h"
#include "platform/os/settings_registry.h"
#include "plugin/shell/templates/data_template.h"
#include "plugin/shell/templates/wizards/data_wizard.h"
#include "plugin/shell/templates/wizards/network_building.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

/// Has a value for each template that the site was given.
constexpr std::string_view kInstalledKey = "SOFTWARE\\Korvel\\FrameWork70\\ShippedTemplates";

constexpr std::string_view kWaterDataset = "供水";

/// A template being put together, and a database in which to make its classes.
struct Workshop {
  CQelDataTmpl& product;
  CGDataBase& database;
  const fs::path& folder;

  bool Pack(int32_t class_id) const {
    return class_id > 0 && product.AddItemFromUrl(CSGetXClsUrlByID(&database, class_id));
  }
};

int32_t CreateWaterNetwork(CGDataBase& database) {
  const auto text = [](std::string_view name) { return CFIELD_HEAD::Text(name, 32); };
  const auto whole = [](std::string_view name) { return CFIELD_HEAD::Of(name, FieldType::kLong); };
  const auto real = [](std::string_view name) { return CFIELD_HEAD::Of(name, FieldType::kDouble); };

  const int32_t dataset_id = CSCreateFds(&database, kWaterDataset);
  const auto member = [&](const char* name, int16_t geometry, const CATT_STRU& fields) {
    return NetworkMember{CSFeatureCls().Create(&database, {name, geometry, dataset_id}, &fields)};
  };
  const NetworkMember members[] = {
      member("管段", SimpleGeometry::kLine, {text("编号"), whole("管径"), text("材质"), real("埋深"), real("压力")}),
      member("阀门", SimpleGeometry::kPoint, {text("编号"), whole("口径"), text("型号"), text("开关状态")}),
      member("消火栓", SimpleGeometry::kPoint, {text("编号"), whole("口径"), text("型号")}),
      member("检查井", SimpleGeometry::kPoint, {text("编号"), real("地面高程"), real("井深")}),
  };
  return CGeomNetCls().Create(&database, "供水管网", kDefaultNodeTolerance, dataset_id, members);
}

bool AddWaterNetwork(const Workshop& workshop) { return workshop.Pack(CreateWaterNetwork(workshop.database)); }

bool AddWaterNetworkAndNotes(const Workshop& workshop) {
  const ClassInfo notes{.name = "管网注记", .dataset_id = CSCreateFds(&workshop.database, kWaterDataset)};
  return AddWaterNetwork(workshop) && workshop.Pack(CAnnotationCls().Create(&workshop.database, notes));
}

bool AddServerConfiguration(const Workshop& workshop) {
  // Until its address is filled in, the layer says where to do that.
  constexpr std::string_view kBlank = R"(<MapServerConfig name="地图服务" address="" key="" maxlevel="18"/>)";
  return EnsureFolder(workshop.folder) && ReplaceFile(workshop.folder / kMapServerConfigFile, kBlank);
}

struct ShippedTemplate {
  TemplateKind kind;
  std::string_view name;
  std::string_view type;
  std::string_view alias;
  std::string_view description;
  std::string_view wizard;
  bool (*fill)(const Workshop&) = nullptr;
};

constexpr ShippedTemplate kShipped[] = {
    {TemplateKind::kProject, "EMPTY", "通用", "空工程", "不含任何图层的工程"},
    {TemplateKind::kProject, "WaterProject", "管网", "供水管网工程", "含管段、阀门、消火栓、检查井和注记的空管网", "",
     AddWaterNetworkAndNotes},
    {TemplateKind::kData, "WaterNetwork", "管网", "供水管网", "含管段、阀门、消火栓和检查井的空管网", "",
     AddWaterNetwork},
    {TemplateKind::kData, "FieldToNet", "管网", "由点线数据建网", "把已有的点类和线类建成管网", kFieldToNetWizard},
    {TemplateKind::kData, "CadToNet", "管网", "CAD 数据入网", "把 CAD 类中的点和线追加到当前工程的管网",
     kCadToNetWizard},
    {TemplateKind::kData, "OgcLink", "通用", "地图服务链接", "添加模板目录中 MapServerConfig.xml 所配置的地图服务",
     kOgcLinkWizard, AddServerConfiguration},
    {TemplateKind::kData, "SimpleFeatureClass", "通用", "简单要素类向导", "预留的向导，不创建数据", kSFClsWizard},
};

bool Write(const ShippedTemplate& shipped, const fs::path& folder) {
  CQelDataTmpl product;
  product.name.value = shipped.name;
  product.type.value = shipped.type;
  product.alias.value = shipped.alias;
  product.description.value = shipped.description;
  product.wizard.value = shipped.wizard;
  if (!shipped.fill) return product.Save(folder / kTemplateDescriptionFile);

  const CQelOTGDataBase database({}, /*auto_delete=*/false);
  return database && shipped.fill({product, *database.get(), folder}) &&
         product.Save(folder / kTemplateDescriptionFile);
}

}  // namespace

void InstallShippedTemplates(TemplateKind kind) {
  for (const ShippedTemplate& shipped : kShipped) {
    if (shipped.kind != kind || ReadSetting(kInstalledKey, shipped.name)) continue;

    const fs::path folder = TemplateRoots(kind).front() / shipped.name;
    if (IsFile(folder / kTemplateDescriptionFile) || Write(shipped, folder))
      WriteSetting(kInstalledKey, shipped.name, "1");
  }
}

}  // namespace lumbra
