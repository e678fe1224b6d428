/*
 * Turns mouse events into a touch, with place set only between press and its end, so that moves
 * and releases without a press do nothing.
 */
#include "Finger.h"

#include "engine/Engine.h"

#include <cmath>

namespace desktop {

using engine::Vec2;

std::vector<Vec2> dragSteps(Vec2 from, Vec2 to) {
    constexpr float LONGEST_STEP = 4;
    const Vec2 way = to - from;
    // Ten units make ceil(10 / 4) = 3 steps, at 1/3, 2/3 and the end itself. No distance makes no
    // steps.
    const auto count = static_cast<int>(std::ceil(std::hypot(way.x, way.y) / LONGEST_STEP));
    std::vector<Vec2> steps;
    for (int left = count - 1; left >= 0; --left)
        steps.push_back(to - way * (static_cast<float>(left) / count));
    return steps;
}

void Finger::press(Vec2 point) {
    place = point;
    engine.touchDown(point);
}

void Finger::moveTo(Vec2 point) {
    if (!place)
        return;
    for (const Vec2 step : dragSteps(*place, point))
        engine.touchMove(step);
    place = point;
}

void Finger::release(Vec2 point) {
    if (!place)
        return;
    // Must come before the reset, as moveTo does nothing once place is empty.
    moveTo(point);
    place.reset();
    engine.touchUp(point);
}

void Finger::cancel() {
    if (!place)
        return;
    place.reset();
    engine.touchCancel();
}

} // namespace desktop
