#pragma once

#include <string>

#include "platform/geodb/kinds.h"
#include "platform/geodb/records/field_value.h"
#include "platform/object/guid.h"

namespace lumbra {

/// What a database says about a class of any kind, or about a feature dataset.
struct ClassInfo {
  std::string name;           ///< Unique within its kind and database, by exact comparison.
  int16_t geometry_type = 0;  ///< A `SimpleGeometry`, or for a feature class a `FeatureGeometry`.
  int32_t dataset_id = 0;     ///< 0 for none, like the next.
  int32_t srs_id = 0;
  int32_t feature_value = 0;
  std::string alias;
  std::string model_name;  ///< Kept for the application, like the next.
  std::string extension_name;

  // The database fills in the rest when the class is created.
  int32_t kind = 0;
  int32_t id = 0;     ///< Classes and datasets share one series, and no ID is given twice.
  std::string owner;  ///< The user who created it.
  TIMESTAMPstruct created;
  TIMESTAMPstruct restructured;  ///< When its fields last changed.
  Guid guid;
};

}  // namespace lumbra
