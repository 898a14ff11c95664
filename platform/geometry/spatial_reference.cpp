/*
 * Turns descriptions of coordinate systems into fixed-size records through PROJ, and moves points
 * and rectangles between two such records. A record holds only text, so its definition is parsed
 * again, in a new PROJ context, wherever a live object is needed. The transformer keeps two
 * records and builds its PROJ operation when `IsActive` first finds them defined and different; a
 * changed record drops that operation. Without an operation, points and rectangles pass through as
 * they are.
 */
#include "platform/geometry/spatial_reference.h"

#include <proj.h>

#include <cmath>
#include <utility>

#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

// The members add up to 260 + 2 + 666 = 928, so this also proves that there is no padding among
// the stored bytes.
static_assert(sizeof(MAP_SRSstruct) == 928);

constexpr std::string_view kEpsgPrefix = "EPSG:";
constexpr int kPointsPerEdge = 21;

using Object = std::unique_ptr<PJ, decltype(&proj_destroy)>;

Object Own(PJ* object) { return {object, proj_destroy}; }

/// Silent and offline. It must outlive the objects made with it.
class Context {
 public:
  Context() {
    proj_log_level(*this, PJ_LOG_NONE);
    proj_context_set_enable_network(*this, false);
  }

  operator PJ_CONTEXT*() const { return context_.get(); }

  Object System(std::string description) const {
    // PROJ takes a bare "+proj=..." string for a conversion; the marker makes it a coordinate
    // system, which the next test demands.
    if (description.starts_with('+') && !Contains(description, "type=crs")) description += " +type=crs";
    Object system = Own(proj_create(*this, description.c_str()));
    return system && proj_is_crs(system.get()) ? std::move(system) : Own(nullptr);
  }

 private:
  std::unique_ptr<PJ_CONTEXT, decltype(&proj_context_destroy)> context_{proj_context_create(), proj_context_destroy};
};

// PROJ answers null for what an object lacks, and a std::string must not be built from null.
std::string TextOrEmpty(const char* text) { return text ? text : ""; }

/// A stored field need not hold a terminator.
std::string TextOf(std::span<const char> field) { return {field.begin(), std::ranges::find(field, '\0')}; }

}  // namespace

std::optional<MAP_SRSstruct> MAP_SRSstruct::From(std::string_view description) {
  const Context context;
  const Object system = context.System(std::string(description));
  if (!system) return std::nullopt;

  const std::string authority = TextOrEmpty(proj_get_id_auth_name(system.get(), 0));
  const std::string definition = authority == "EPSG"
                                     ? authority + ":" + TextOrEmpty(proj_get_id_code(system.get(), 0))
                                     : TextOrEmpty(proj_as_proj_string(context, system.get(), PJ_PROJ_5, nullptr));
  MAP_SRSstruct srs;
  // At most 665 characters fit, which leaves a zero byte at the end. A longer definition is
  // refused, since a shortened one would no longer describe the same system.
  if (definition.empty() || definition.size() >= srs.definition.size()) return std::nullopt;

  std::ranges::copy(ToGbk(TextOrEmpty(proj_get_name(system.get())), srs.name.size() - 1), srs.name.begin());
  std::ranges::copy(definition, srs.definition.begin());
  srs.defined = 1;
  return srs;
}

std::string MAP_SRSstruct::Name() const { return FromGbk(TextOf(name)); }

std::string MAP_SRSstruct::Definition() const { return TextOf(definition); }

std::optional<int32_t> MAP_SRSstruct::EpsgCode() const {
  const std::string text = Definition();
  return text.starts_with(kEpsgPrefix) ? std::optional(LeadingInteger(text.substr(kEpsgPrefix.size()))) : std::nullopt;
}

std::string MAP_SRSstruct::Wkt() const {
  if (!defined) return "";
  const Context context;
  const Object system = context.System(Definition());
  const char* const options[] = {"MULTILINE=NO", nullptr};
  // PROJ owns the returned text and frees it with `system`, so it is copied before the function
  // ends. A system that this form of WKT cannot express gives an empty string.
  return system ? TextOrEmpty(proj_as_wkt(context, system.get(), PJ_WKT1_GDAL, options)) : "";
}

// Keeps a PROJ operation together with its context, which is declared first and therefore
// destroyed last. If either system cannot be parsed or no operation is found, `east_first_` stays
// null; the transformer keeps even such an object, so it does not try again at each call.
class CoordinateTransformer::Operation {
 public:
  Operation(const MAP_SRSstruct& source, const MAP_SRSstruct& target) {
    const Object from = context_.System(source.Definition());
    const Object to = context_.System(target.Definition());
    if (!from || !to) return;

    // The authorities' own axis order often has north first.
    const Object official = Own(proj_create_crs_to_crs_from_pj(context_, from.get(), to.get(), nullptr, nullptr));
    if (official) east_first_ = Own(proj_normalize_for_visualization(context_, official.get()));
  }

  bool Exists() const { return east_first_ != nullptr; }

  void Apply(PJ_DIRECTION direction, std::span<D_DOT> points) const {
    if (points.empty()) return;
    // Works in place: steps of one D_DOT lead from x to x and from y to y. Height and time are
    // absent, hence null with a count of 0.
    proj_trans_generic(east_first_.get(), direction, &points[0].x, sizeof(D_DOT), points.size(), &points[0].y,
                       sizeof(D_DOT), points.size(), nullptr, 0, 0, nullptr, 0, 0);
  }

  D_RECT Apply(PJ_DIRECTION direction, const D_RECT& r) const {
    D_RECT out;
    // A straight edge may bend in the other system, so points along the edges are projected too.
    // One infinite or undefined side spoils the sum below, so a single test covers all four.
    const bool done =
        r.IsValid() && proj_trans_bounds(context_, east_first_.get(), direction, r.xmin, r.ymin, r.xmax, r.ymax,
                                         &out.xmin, &out.ymin, &out.xmax, &out.ymax, kPointsPerEdge);
    return done && std::isfinite(out.Width() + out.Height()) ? out : D_RECT::Nothing();
  }

 private:
  Context context_;
  Object east_first_ = Own(nullptr);
};

CoordinateTransformer::CoordinateTransformer() = default;
CoordinateTransformer::~CoordinateTransformer() = default;

void CoordinateTransformer::SetSource(const MAP_SRSstruct& source) {
  // An equal record keeps the operation, so setting the same source repeatedly costs only a
  // comparison.
  if (std::exchange(source_, source) != source) operation_.reset();
}

void CoordinateTransformer::SetTarget(const MAP_SRSstruct& target) {
  if (std::exchange(target_, target) != target) operation_.reset();
}

bool CoordinateTransformer::IsActive() {
  if (!operation_) {
    // Only the definitions are compared: records that differ in name alone need no projection.
    if (!source_.defined || !target_.defined || source_.definition == target_.definition) return false;
    operation_ = std::make_unique<Operation>(source_, target_);
  }
  return operation_->Exists();
}

void CoordinateTransformer::Project(std::span<D_DOT> points) {
  // `IsActive` must come first, because it creates `operation_`.
  if (IsActive()) operation_->Apply(PJ_FWD, points);
}

void CoordinateTransformer::Unproject(std::span<D_DOT> points) {
  if (IsActive()) operation_->Apply(PJ_INV, points);
}

D_RECT CoordinateTransformer::Unproject(const D_RECT& rect) {
  return IsActive() ? operation_->Apply(PJ_INV, rect) : rect;
}

}  // namespace lumbra
