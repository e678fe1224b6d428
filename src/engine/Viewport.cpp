/*
 * Converts between pixels and design units about the two centres, flipping y because pixels count
 * downwards.
 */
#include "engine/Viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::fill(Size frame, Size design, Size essential) {
    const float covering = std::max(frame.width / design.width, frame.height / design.height);
    // A 1000x500 frame, a 500x500 design and 400x400 essential give min(2, 2.5, 1.25) = 1.25,
    // which leaves bars at the sides.
    return {frame, design, std::min({covering, frame.width / essential.width, frame.height / essential.height})};
}

Vec2 Viewport::toDesign(Vec2 pixel) const {
    const Vec2 offset = (pixel - frame.centre()) * (1 / pixelsPerUnit);
    return design.centre() + Vec2{offset.x, -offset.y};
}

Vec2 Viewport::toPixel(Vec2 point) const {
    const Vec2 offset = (point - design.centre()) * pixelsPerUnit;
    return frame.centre() + Vec2{offset.x, -offset.y};
}

} // namespace engine
