/*
 * Matches the children of a group with the classes of a network in both directions: children
 * without a counterpart are removed, and line or point classes without one get a new child. All
 * questions about a child's class go through `ClassOfSubLayer`, so a class that is not open counts
 * as none. A new child receives a bare pointer while `loans_` shares ownership of the class, which
 * is why `DetachAll` has to run before the loans are destroyed.
 */
#include "plugin/netlayer/sub_layers.h"

#include <algorithm>

#include "common/data/classes/class_helpers.h"
#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/geodb/classes/network.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

using Classes = std::vector<std::shared_ptr<CSFeatureCls>>;

bool ShowsGeometry(IMapLayer& layer, int16_t geometry) {
  const CSFeatureCls* const cls = ClassOfSubLayer(layer);
  return cls && cls->GetGeomType() == geometry;
}

/// Without the class of nodes; lines before points, and then by name.
Classes ShownClassesOf(CGeomNetCls& network) {
  Classes classes = network.GetAllSFeatureCls();
  const int32_t nodes = network.GetTopoNodClsID();
  std::erase_if(classes, [nodes](const auto& cls) { return cls->GetSpaceID() == nodes; });
  std::ranges::stable_sort(classes, [](const auto& a, const auto& b) {
    if (a->GetGeomType() != b->GetGeomType()) return a->GetGeomType() > b->GetGeomType();
    // Compared in GBK, whose common Chinese characters stand in pinyin order, which Unicode's do
    // not.
    return CompareNoCase(ToGbk(a->GetSpaceName()), ToGbk(b->GetSpaceName())) < 0;
  });
  return classes;
}

/// The class that the child shows. A child without one is pointed at the class of its name.
std::shared_ptr<CSFeatureCls> MatchChild(IMapLayer& child, const Classes& classes) {
  CSFeatureCls* const own = ClassOfSubLayer(child);
  const auto data = As<IDataItem>(&child);
  for (const std::shared_ptr<CSFeatureCls>& cls : classes) {
    if (own && CSEqualXCls(own, cls.get())) return cls;
    // The name counts only for a child with no open class. One that shows a class of some other
    // network is not matched by name, and so is removed.
    if (!own && data && LayerNameOf(child) == cls->GetSpaceName()) {
      data->put_URL(CSGetXClsUrlByPtr(cls.get()));
      return cls;
    }
  }
  return nullptr;
}

}  // namespace

CSFeatureCls* ClassOfSubLayer(IMapLayer& layer) {
  CSFeatureCls* cls = nullptr;
  if (const auto features = As<ISFeatureLayer>(&layer)) features->get_SFeatureClass(&cls);
  return cls && cls->HasOpened() ? cls : nullptr;
}

bool IsLineSubLayer(IMapLayer& layer) { return ShowsGeometry(layer, SimpleGeometry::kLine); }

bool IsPointSubLayer(IMapLayer& layer) { return ShowsGeometry(layer, SimpleGeometry::kPoint); }

bool SubLayerHasField(IMapLayer& layer, std::string_view field_name) {
  CSFeatureCls* const cls = ClassOfSubLayer(layer);
  CATT_STRU structure;
  // A structure that cannot be read counts as lacking the field.
  return cls && cls->att_GetStru(&structure) && structure.FieldIndex(field_name) >= 0;
}

void SubLayers::Sync(IGroupLayer& group, CGeomNetCls& network) {
  const Classes classes = ShownClassesOf(network);
  // Starts with all classes and loses each one matched. Two children showing the same class both
  // stay, as the second erase simply finds nothing.
  Classes unshown = classes;
  std::vector<Ref<IMapLayer>> strays;
  for (const Ref<IMapLayer>& child : ChildLayersOf(group)) {
    if (const auto match = MatchChild(*child, classes)) {
      std::erase(unshown, match);
    } else {
      strays.push_back(child);
    }
  }

  // `strays` holds a reference to each layer until its removal is done. Emptying it here lets
  // layers that nobody else holds die before the loans are looked through.
  for (; !strays.empty(); strays.pop_back()) group.Remove(strays.back().get());
  // The loan of a removed layer that is still alive elsewhere is kept, since that layer may go on
  // using the class.
  std::erase_if(loans_, [](const Loan& loan) { return !loan.layer.Lock(); });
  for (const std::shared_ptr<CSFeatureCls>& cls : unshown) AddSubLayer(group, cls);
}

void SubLayers::AddSubLayer(IGroupLayer& group, const std::shared_ptr<CSFeatureCls>& cls) {
  const int16_t geometry = cls->GetGeomType();
  // Classes of other geometries get no child and come up here again at each sync.
  if (geometry != SimpleGeometry::kPoint && geometry != SimpleGeometry::kLine) return;
  const auto layer = CreateInstance<IMapLayer>(CLSID_SFeatureLayer);
  if (!layer) return;

  // Looked up before the new layer joins the group, or it would find itself. If none is found, the
  // layer stays where `Add` puts it.
  Ref<IMapLayer> last_alike;
  for (const Ref<IMapLayer>& child : ChildLayersOf(group)) {
    if (ShowsGeometry(*child, geometry)) last_alike = child;
  }

  // The loan comes first, so the class is owned before the layer points to it.
  loans_.push_back({layer.get(), cls});
  layer->Attach_XClsHandle(cls.get());
  group.Add(layer.get());
  if (last_alike) group.MoveLayer(layer.get(), last_alike.get());
}

void SubLayers::DetachAll() {
  // The exchanged list lives until the loop ends, so no class is released before the last layer
  // has let go. `loans_` is empty from the start, which makes a second call harmless.
  for (const Loan& loan : std::exchange(loans_, {})) {
    if (const Ref<IMapLayer> layer = loan.layer.Lock()) layer->Detach_XClsHandle();
  }
}

}  // namespace lumbra
