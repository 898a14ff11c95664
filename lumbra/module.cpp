/*
 * Lists the library's creatable classes in one table and answers two calls of the host:
 * DllGetClassObject searches that table by class ID, and DllCanUnloadNow goes by the count of live
 * objects.
 */
#include "lumbra/module.h"

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/grades/grade_info.h"
#include "lumbra/document/map/cancel.h"
#include "lumbra/document/map/map.h"
#include "lumbra/document/packages/geometry_package.h"
#include "lumbra/document/reserved_classes.h"
#include "lumbra/document/surround/map_surround.h"
#include "lumbra/document/surround/mark_surround.h"
#include "lumbra/feature/simple/simple_feature_layer.h"
#include "lumbra/feature/topological/feature_layer.h"
#include "lumbra/layers/annotation/annotation_layer.h"
#include "lumbra/layers/cad/dress_layer.h"
#include "lumbra/layers/group/group_layer.h"
#include "lumbra/layers/image/image_layer.h"
#include "lumbra/layers/legacy/file_layer.h"

namespace lumbra {
namespace {

// Each row binds a C++ class to its class ID, a ProgID with a version and one without. The search
// stops at the first match, so of two rows with the same class ID the later would not be reached.
// CLumbra is the class behind CLSID_Map.
const Module kModule{
    // Classes are registered, and searched for, in this order.
    ClassOf<CLumbra>(CLSID_Map, "Lumbra.Map.1", "Lumbra.Map"),
    ClassOf<CFeatureLayer>(CLSID_FeatureLayer, "Lumbra.FeatureLayer.1", "Lumbra.FeatureLayer"),
    ClassOf<CFoucsObjPool>(CLSID_FoucsObjPool, "Lumbra.FoucsObjPool.1", "Lumbra.FoucsObjPool"),
    ClassOf<CCancel>(CLSID_Cancel, "Lumbra.Cancel.1", "Lumbra.Cancel"),
    ClassOf<CMapSurround>(CLSID_MapSurround, "Lumbra.MapSurround.1", "Lumbra.MapSurround"),
    ClassOf<CSelection>(CLSID_Selection, "Lumbra.Selection.1", "Lumbra.Selection"),
    ClassOf<CAnnotateMap>(CLSID_AnnotateMap, "Lumbra.AnnotateMap.1", "Lumbra.AnnotateMap"),
    ClassOf<CGroupLayer>(CLSID_GroupLayer, "Lumbra.GroupLayer.1", "Lumbra.GroupLayer"),
    ClassOf<CGeometryPackage>(CLSID_GeometryPackage, "Lumbra.GeometryPackage.1", "Lumbra.GeometryPackage"),
    ClassOf<CGradeInfo>(CLSID_GradeInfo, "Lumbra.GradeInfo.1", "Lumbra.GradeInfo"),
    ClassOf<CAnnotationLayer>(CLSID_AnnotationLayer, "Lumbra.AnnotationLayer.1", "Lumbra.AnnotationLayer"),
    ClassOf<CLayerLogin>(CLSID_LayerLogin, "Lumbra.LayerLogin.1", "Lumbra.LayerLogin"),
    ClassOf<CSFeatureLayer>(CLSID_SFeatureLayer, "Lumbra.SFeatureLayer.1", "Lumbra.SFeatureLayer"),
    ClassOf<CClassify>(CLSID_Classify, "Lumbra.Classify.1", "Lumbra.Classify"),

    ClassOf<CC6XFileLayer>(CLSID_C6XFileLayer, "Lumbra.C6XFileLayer.1", "Lumbra.C6XFileLayer"),
    ClassOf<CDressLayer>(CLSID_DressLayer, "Lumbra.DressLayer.1", "Lumbra.DressLayer"),
    ClassOf<CImageLayer>(CLSID_ImageLayer, "Lumbra.ImageLayer.1", "Lumbra.ImageLayer"),
    ClassOf<CMarkSurround>(CLSID_MarkSurround, "Lumbra.MarkSurround.1", "Lumbra.MarkSurround"),
};

}  // namespace

// Unloading while an object lives would take away the code its methods run in. With a count of 1
// the test is false, and the host gets S_FALSE.
HRESULT DllCanUnloadNow() { return OkOrFalse(LiveObjectCount() == 0); }

HRESULT DllGetClassObject(const Guid& class_id, const ClassEntry** entry) {
  const std::span<const ClassEntry> classes = kModule.classes();
  const auto found = std::ranges::find(classes, class_id, &ClassEntry::class_id);
  // The ID is judged before entry is, so an unknown class gives CLASS_E_CLASSNOTAVAILABLE even
  // with a null entry. The caller gets the address of the row itself, not a copy, so it must not
  // be used once the library is unloaded.
  return found == classes.end() ? CLASS_E_CLASSNOTAVAILABLE : Give(entry, &*found, E_POINTER);
}

}  // namespace lumbra
