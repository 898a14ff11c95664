#pragma once

#include <gmock/gmock.h>

#include "platform/geodb/classes/cad_class.h"
#include "platform/geodb/tools/rapid_copy.h"
#include "tests/support/sample_database.h"

namespace lumbra {

/// Makes the CAD class "Plan": the sample's blocks as its decorations, with its pipes and its names. Its one field is
/// "mpLayer", which the blocks leave null.
inline void CreateSampleDrawing(SampleDatabase& data, const CGDataBase& database, CCADCls& drawing) {
  const CATT_STRU fields{CFIELD_HEAD::Of("mpLayer", FieldType::kLong)};
  ASSERT_GT(drawing.Create(&database, {"Plan"}, &fields), 0);
  ASSERT_TRUE(RapidCopier().Copy7x_7x(data.blocks, *drawing.GetDressCls()));
  ASSERT_TRUE(RapidCopier().Copy7x_7x(data.pipes, *drawing.GetSFeatureCls()));
  ASSERT_TRUE(RapidCopier().Copy7x_7x(data.names, *drawing.GetAnnotationCls()));
}

}  // namespace lumbra
