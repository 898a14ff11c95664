#pragma once

namespace lumbra {

class CStoredCls;
struct IDisplay;

enum class VertexBrackets { kRound, kSquare };

/// Writes their coordinates on the vertices in view: those of a feature class's arcs, or of a simple feature class's
/// objects. The texts follow the display's symbol scale, which is 1 afterwards.
void LabelVertexCoordinates(IDisplay& display, CStoredCls& cls, VertexBrackets brackets);

}  // namespace lumbra
