#pragma once

#include <string_view>

#include "common/data/copy/copy_options.h"
#include "common/data/sets/data_set.h"

// Copies classes of features, simple features, annotations and records, and networks. A copy answers the ID of the
// destination, or 0; one that fails leaves the destination's database as it was. Null options are the default ones.

namespace lumbra {

/// Copies into `destination` if that is open, and then leaves its objects and fields alone. Otherwise the other
/// arguments place the class: an empty name and a kind below 1 mean the source's, and a negative dataset means one
/// named like the source's. Any class can become an object class. A class is never copied onto itself.
int32_t CSCopyXClsData(CObjectSpace* source, CObjectSpace* destination, CGDataBase* database, int32_t dataset_id,
                       std::string_view name, int32_t kind, const tagQelDataCopyOption* options = nullptr);

/// Copies the member classes under their own names, and builds the network on the copies. A dataset below 1 means one
/// named like the source's. A network is never copied onto itself.
int32_t CSCopyGeomNetData(CObjectSpace* source, CGDataBase* database, int32_t dataset_id, std::string_view name,
                          const tagQelDataCopyOption* options = nullptr);

/// The one of those two that fits the class which `source_url` names.
int32_t CSCopyUrlToCls(std::string_view source_url, CGDataBase* database, std::string_view name, int32_t kind,
                       int32_t dataset_id, const tagQelDataCopyOption* options = nullptr);
/// First makes the target's database and dataset, which stay even when the copy fails.
int32_t CSCopyUrlToUrl(std::string_view source_url, std::string_view target_url,
                       const tagQelDataCopyOption* options = nullptr);

// The steps of a copy.

/// With `merge` the destination gains the fields that it lacks; without, it becomes the source.
bool CSMergeAttStru(const CATT_STRU* source, CATT_STRU* destination, bool merge);
bool CSUpdateXClsStru(CObjectSpace* source, CAttributeWrite* destination, bool merge);

/// Every object at once, between classes of one structure. Without `append`, they keep their IDs in an empty class.
bool CSRapidCopyXCls(CAttributeSpace* source, CAttributeSpace* destination, bool append);

/// Object by object, all or nothing: simple features or annotations into a class like theirs, or the records of
/// anything into an object class.
bool CSCopyXClsRecords(CQelDataSet* source, CQelDataCls* destination, const tagQelDataCopyOption* options);

}  // namespace lumbra
