#pragma once

namespace lumbra {

class CGeomBase;
class CStoredCls;

/// Brings a shape, in the coordinates of its class, to the middle of the map view with some of its surroundings.
void GoTo(CStoredCls& cls, const CGeomBase& shape);

}  // namespace lumbra
