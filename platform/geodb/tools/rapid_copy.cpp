/*
 * Copies objects between classes, which may be in different databases, and separately the settings
 * that hold for a whole class. RapidCopier reads through a walker on the source and inserts within
 * one Edit of the destination's store. CopyGlobalInf7x_7x changes the destination's entry and, if
 * that changes the symbol scale of an annotation class, has the outlines computed again.
 */
#include "platform/geodb/tools/rapid_copy.h"

#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/database.h"
#include "platform/geodb/sets/selection.h"
#include "platform/geodb/store/object_writer.h"
#include "platform/geodb/store/package.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/os/progress.h"

namespace lumbra {

using geodb::Guarded;
using geodb::ObjectEdit;
using geodb::ObjectReader;
using geodb::ReaderOf;
using geodb::Selection;

namespace {

/// An annotation with the outline that it has at the scale of the class that takes it.
const Feature* AtScaleOf(const ObjectReader& target, const Feature& feature, Feature& redrawn) {
  // The outline depends on the symbol scale, and the two classes may differ in it. The answer
  // points to `redrawn`, so it holds until the next call with the same object.
  const geodb::Settings& settings = target.entry().settings;
  redrawn = feature;
  redrawn.shape = Shape(feature.annotation.Outline(feature.position, {settings.scale_x, settings.scale_y}));
  return &redrawn;
}

}  // namespace

bool RapidCopier::Copy(CAttributeSpace& source, CTableCls& destination, bool keep_ids) {
  return Guarded([&] {
    ObjectReader& target = ReaderOf(destination);
    const auto walker = ReaderOf(source).With({});
    target.store().Edit([&] {
      const bool with_shapes = target.table().IsSpatial();
      if (with_shapes && !walker->table().IsSpatial()) geodb::Fail(geodb::Code::kInvalid, "源类没有几何图形");
      // Decided once, before the first insert. In a class that already holds objects the old IDs
      // could be taken, so new ones are given.
      const bool same_ids = keep_ids && Selection::WholeClass(target).Count(target) == 0;

      CRecord record;
      Feature redrawn;
      const Selection all = RunQuery(*walker, {});
      Progress progress("复制 " + walker->entry().info.name, all.Count(*walker));
      all.ForEach(*walker, [&](ObjectId id) {
        walker->ReadRecord(id, record);
        // A destination without shapes takes the records alone, even from a source that has
        // shapes.
        const Feature* feature = with_shapes ? walker->ReadFeature(id) : nullptr;
        if (feature && feature->is_annotation) feature = AtScaleOf(target, *feature, redrawn);
        InsertObject(target, feature ? ObjectEdit::Of(*feature, &record) : ObjectEdit{.record = &record},
                     same_ids ? std::optional(id) : std::nullopt);
        progress.Step();
      });
    });
  });
}

bool CopyGlobalInf7x_7x(CAttributeSpace& source, CTableCls& destination) {
  // Null unless the destination is an annotation class; the scale matters here only for outlines.
  auto* const texts = dynamic_cast<CAnnotationCls*>(&destination);
  D_DOT old_scale{};
  if (texts) texts->GetScaleXY(&old_scale.x, &old_scale.y);
  Transaction transaction(destination.GetGDataBase());

  const bool copied = Guarded([&] {
    ObjectReader& target = ReaderOf(destination);
    // A copy, so that it stays the same while the destination's entry is changed.
    const geodb::Entry from = ReaderOf(source).entry();
    const std::optional<MAP_SRSstruct> srs = ReadSrs(source.reader()->store().connection(), from.info.srs_id);

    ChangeEntry(target, [&](geodb::Entry& to) {
      to.settings = from.settings;
      // The sub-types hang on a field of the source, which the destination may not have.
      if (to.table.structure->FieldIndex(to.settings.sub_type_field) < 0) to.settings.sub_type_field.clear();
      if (!srs || to.info.srs_id > 0 || !to.table.IsSpatial()) return;

      // An ID of a coordinate system holds only within its own database, so the system itself is
      // carried over and gets an ID in the destination.
      to.info.srs_id = AppendSrs(target.store().connection(), *srs);
      AssignSrs(target.store().connection(), to.table, to.info.srs_id);
    });
  });
  D_DOT new_scale{};
  if (texts) texts->GetScaleXY(&new_scale.x, &new_scale.y);
  // For other classes both scales are still zero and therefore equal, so the null pointer is not
  // used. Commit comes last and is reached only if all before it succeeded.
  return copied && (new_scale == old_scale || texts->UpdateOutlines()) && transaction.Commit();
}

}  // namespace lumbra
