/*
 * Ties three class ids to the classes that implement them; the label settings also get
 * programmatic names, with and without a version number.
 */
#include "platform/display/labels/label_settings.h"
#include "platform/display/themes/rule_renderer.h"
#include "platform/display/themes/theme_collection.h"
#include "platform/object/class_registry.h"

namespace lumbra {
namespace {

const Module kModule{
    ClassOf<ThemeCollection>(CLSID_GisThemes),
    ClassOf<RuleRenderer>(CLSID_Renderer),
    ClassOf<LabelSettings>(CLSID_LabelDispInfo, kLabelInfoProgId, "TagKit.LabelDispInfo"),
};

}  // namespace
}  // namespace lumbra
