#pragma once

#include <string_view>

#include "platform/display/raster/image.h"

// What the projection tool draws over the map.

namespace lumbra {

class ProjectionEditor;
struct IDisplay;

// The marks of a control point's two halves, 15 pixels square.
const Image& ServicePointMark();
const Image& VectorPointMark();

/// Each point where the service now has it, joined to where it belongs. Nothing while the projection is off.
void ShowControlPoints(const ProjectionEditor& projection, IDisplay& display);
void ShowRestoreBox(const ProjectionEditor& projection, IDisplay& display);

/// Has the map view ask for them again, without drawing the map.
void RedrawHighlights();

}  // namespace lumbra
