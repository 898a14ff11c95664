#pragma once

#include "platform/object/guid.h"

// The classes of the map module. The ProgID of `CLSID_Name` is "Lumbra.Name.1", or "Lumbra.Name" for any version.

namespace lumbra {

inline constexpr Guid CLSID_Map = "16D95EE1-FE0B-440F-A96D-EE2296B7454B"_guid;
inline constexpr Guid CLSID_Cancel = "C147EF06-84D9-4C50-803C-A12B8679A0ED"_guid;
inline constexpr Guid CLSID_MapSurround = "9887D7DF-6C07-4ED9-89D0-BFBA716C254C"_guid;
inline constexpr Guid CLSID_MarkSurround = "174AA618-5F09-461A-9F10-94CA2C95CADC"_guid;
inline constexpr Guid CLSID_GeometryPackage = "BDE0EB8E-1412-49F6-AD1D-D449418B2ADA"_guid;
inline constexpr Guid CLSID_GradeInfo = "7FD691A1-C115-4A13-9617-A4C11672D939"_guid;

inline constexpr Guid CLSID_GroupLayer = "2D6316C7-D25B-4CDA-8EEC-EB3A7A3CBA9A"_guid;
inline constexpr Guid CLSID_SFeatureLayer = "4F1E1B32-FD1D-479B-8E00-A5A64AA8EF4E"_guid;
inline constexpr Guid CLSID_FeatureLayer = "F7BE5E81-3A33-497A-932B-F4353BA79014"_guid;
inline constexpr Guid CLSID_AnnotationLayer = "5FC7419F-7563-428A-806D-FC34E02926D0"_guid;
inline constexpr Guid CLSID_DressLayer = "FF7546AF-A120-46D1-AE3A-6F3575925669"_guid;
inline constexpr Guid CLSID_ImageLayer = "BE2B08E9-DC93-49E4-BEB6-17E60E108EF9"_guid;
inline constexpr Guid CLSID_C6XFileLayer = "AC22EC83-BFA2-4620-A768-B580143C3B59"_guid;

inline constexpr Guid CLSID_FoucsObjPool = "F9610EF9-F26C-485E-A9E8-7556A2BDD136"_guid;
inline constexpr Guid CLSID_Selection = "AE81FDAA-7819-4C00-AFB2-DA185466FF02"_guid;
inline constexpr Guid CLSID_AnnotateMap = "53115BC3-4C51-427B-A8D2-17759351902C"_guid;
inline constexpr Guid CLSID_Classify = "D63EB5A7-AA33-4826-955B-A70752EBF666"_guid;
inline constexpr Guid CLSID_LayerLogin = "0964F710-A00B-4614-A6F2-4C0A1F33BAD2"_guid;

}  // namespace lumbra
