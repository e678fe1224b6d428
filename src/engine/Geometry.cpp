/*
 * Boxes a transformed rectangle from one mapped corner and its two edge vectors.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 corner = (*this)(rect.origin);
    const Vec2 along = xAxis * rect.size.width;
    const Vec2 up = yAxis * rect.size.height;
    // With along.x = 3 and up.x = -2 the candidates 0, 3, -2 and 1 give left -2 and right 3.
    const auto [left, right] = std::minmax({0.0f, along.x, up.x, along.x + up.x});
    const auto [bottom, top] = std::minmax({0.0f, along.y, up.y, along.y + up.y});
    return {corner + Vec2{left, bottom}, {right - left, top - bottom}};
}

} // namespace engine
