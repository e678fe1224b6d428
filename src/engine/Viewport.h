#pragma once

#include "engine/Geometry.h"

namespace engine {

/// How the design's window lies on a frame of pixels.
struct Viewport {
    Size frame;  ///< In pixels.
    Size design; ///< In design units.
    float pixelsPerUnit = 1;

    /// Fills the frame and crops the design about its centre, adding bars only where less than `essential` would be
    /// visible.
    static Viewport fill(Size frame, Size design, Size essential);

    /// Pixels count from the frame's top-left corner, downwards.
    Vec2 toDesign(Vec2 pixel) const;
    Vec2 toPixel(Vec2 point) const;
};

} // namespace engine
