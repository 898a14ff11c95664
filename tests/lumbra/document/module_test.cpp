/*
 * Checks the module's entry points: looking up class identifiers, creating objects through class
 * entries, and writing and removing the settings that list the layer types. The two tests do not
 * depend on each other, and the second one leaves the layer types key without subkeys.
 */
#include "lumbra/module.h"

#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "platform/framework/long_array.h"
#include "platform/os/settings_registry.h"

namespace lumbra {
namespace {

TEST(MapModule, CreatesItsClassesByEitherProgId) {
  for (const std::string name : {"GroupLayer", "FoucsObjPool", "Selection", "AnnotateMap", "Classify", "LayerLogin"}) {
    const std::optional<Guid> class_id = ClassIdFromProgId("Lumbra." + name);
    ASSERT_TRUE(class_id) << name;
    EXPECT_EQ(ClassIdFromProgId("Lumbra." + name + ".1"), class_id);

    const ClassEntry* entry = nullptr;
    ASSERT_EQ(DllGetClassObject(*class_id, &entry), S_OK);
    Ref<IUnknown> object;
    EXPECT_EQ(entry->create(nullptr, &object), S_OK);
    // The object just created is still held here, so the module has to refuse to unload. Outside
    // the loop body the reference would already be gone.
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  }

  const ClassEntry* foreign = nullptr;
  EXPECT_EQ(DllGetClassObject(CLSID_LongArray, &foreign), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(MapModule, EntersAndRemovesItsLayerTypes) {
  const std::string group = std::string(kLayerTypesKey) + "\\Lumbra.GroupLayer.1";
  ASSERT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(ReadSetting(group, ""), CLSID_GroupLayer.ToString());
  EXPECT_EQ(ReadSetting(group, "descript"), "组图层");
  EXPECT_THAT(SettingSubkeys(kFileLayerTypesKey), testing::ElementsAre("Lumbra.ImageLayer.1"));

  ASSERT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_THAT(SettingSubkeys(kLayerTypesKey), testing::IsEmpty());
}

}  // namespace
}  // namespace lumbra
