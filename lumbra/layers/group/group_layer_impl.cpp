/*
 * Answers a group's settings from its own record and works out its extent from its children.
 * GetLayerBound has BoundOfChild give each child's bound and unites the answers. A child group is
 * told the map's reference and the projection flag and projects for itself, while the bound of a
 * plain child is projected here. Until SetMapDynamicProj has brought a defined reference, bounds
 * are united just as the children give them.
 */
#include "lumbra/layers/group/group_layer_impl.h"

#include <cmath>

#include "lumbra/document/class_ids.h"

namespace lumbra {
namespace {

/// Where a bound starts: a tenth of the largest double, so that a bound beyond it is cut there.
constexpr double kFar = 1.79769313486232e307;
// The minima lie above the maxima, so the first point included sets all four sides, and a bound
// that took in nothing still fails IsValid.
constexpr D_RECT kNoBound{kFar, kFar, -kFar, -kFar};

/// The envelope of a rectangle's corners and the middles of its lower and upper edges, once projected.
D_RECT ProjectedBound(CoordinateTransformer& transformer, const D_RECT& bound) {
  // A straight edge can become a curve that reaches beyond its projected ends, so the corners
  // alone could give too small an envelope.
  const double middle = bound.Centre().x;
  D_DOT points[] = {{bound.xmin, bound.ymin}, {middle, bound.ymin}, {bound.xmax, bound.ymin},
                    {bound.xmin, bound.ymax}, {middle, bound.ymax}, {bound.xmax, bound.ymax}};
  transformer.Project(points);

  D_RECT projected = kNoBound;
  for (const D_DOT point : points) {
    // A point that comes out infinite or NaN is left out; if none is finite, the result is still
    // kNoBound.
    if (std::isfinite(point.x) && std::isfinite(point.y)) projected.Include(point);
  }
  return projected;
}

}  // namespace

GroupLayerImpl::GroupLayerImpl() { info_.tag = {'G', 'L', '7', '1'}; }

LayerTraits GroupLayerImpl::Traits() const {
  return {.class_id = CLSID_GroupLayer, .ui_prog_id = "PaneKit.GroupLayerUI.1", .name_property = kNameProperty};
}

HRESULT GroupLayerImpl::get_Selectable(int32_t* selectable) {
  return Give(selectable, info_.state >= kLayerSelectable, E_NOTIMPL);
}

HRESULT GroupLayerImpl::put_Selectable(int32_t selectable) {
  return ChangeState(WithLevel(info_.state, kLayerSelectable, selectable));
}

HRESULT GroupLayerImpl::put_Active(int32_t active) {
  ChangeState(StateWithBits(kLayerActive, active));
  return S_FALSE;
}

HRESULT GroupLayerImpl::put_SpatialReference(int32_t reference_id) {
  info_.reference_id = reference_id;
  // Unlike the state, the reference goes down to every child layer, and what a child answers does
  // not matter.
  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) child->put_SpatialReference(reference_id);
  return S_OK;
}

HRESULT GroupLayerImpl::SetMapDynamicProj(const MAP_SRSstruct* target) {
  if (!target) return S_FALSE;

  map_reference_ = *target;
  transformer_.SetTarget(map_reference_);
  return S_OK;
}

HRESULT GroupLayerImpl::GetLayerBound(D_RECT* bound, int32_t* valid) {
  if (!bound || !valid) return S_FALSE;

  D_RECT all = kNoBound;
  int32_t count = 0;
  for (const Ref<IMapLayer>& child : ChildLayersOf(*this)) {
    int32_t child_count = 0;
    if (const auto child_bound = BoundOfChild(*child, &child_count)) {
      all.Include(*child_bound);
      // Counts add up through nested groups: a plain layer answering 1 beside a group answering 2
      // makes 3.
      count += child_count;
    }
  }

  *bound = all.IsValid() ? all : D_RECT();
  *valid = all.IsValid() ? count : 0;
  return S_OK;
}

std::optional<D_RECT> GroupLayerImpl::BoundOfChild(IMapLayer& child, int32_t* valid) {
  const auto group = As<IGroupLayer>(&child);
  if (group) {
    // This has to come before the child is asked for its bound, which a group works out with these
    // two settings.
    if (map_reference_.defined) group->SetMapDynamicProj(&map_reference_);
    group->put_ProjTransFlag(projection_flag_);
  }

  D_RECT bound;
  child.GetLayerBound(&bound, valid);
  if (*valid < 1) return std::nullopt;
  // A group's bound is in the map's reference already; projecting it again would distort it.
  if (group || !map_reference_.defined || !projection_flag_) return bound;

  MAP_SRSstruct source;
  if (child.GetSRS(&source) == S_FALSE) return std::nullopt;
  transformer_.SetSource(source);
  return ProjectedBound(transformer_, bound);
}

}  // namespace lumbra
