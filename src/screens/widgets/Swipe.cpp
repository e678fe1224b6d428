/*
 * Turns polled touch points into page steps. The first point of a touch is kept as its start, and
 * later ones are measured against it until a step is reported. After that the poll stays disarmed
 * until endTouch.
 */
#include "screens/widgets/Swipe.h"

#include <cmath>

int swipeStep(Vec2 start, Vec2 point) {
    constexpr float REACH = 20;
    if (std::abs(point.x - start.x) <= REACH)
        return 0;
    return point.x > start.x ? 1 : -1;
}

int Swipe::follow(Vec2 point) {
    const int step = swipeStart ? swipeStep(*swipeStart, point) : 0;
    if (step != 0)
        end();
    return step;
}

SwipePoll::SwipePoll(Menu& blocker, const Node& picture, SwipeFlags flags, std::function<void(int)> onSwipe)
    : blocker(blocker), picture(picture), flags(flags), onSwipe(std::move(onSwipe)) {}

void SwipePoll::start(Node& owner, Callback checkTouch) {
    endTouch();
    owner.stopTimers();
    owner.every(0.02s, std::move(checkTouch));
}

void SwipePoll::endTouch() {
    swipe.end();
    flags.armed = true;
    flags.started = flags.inside = false;
    blocker.lastTouchPoint = {};
}

void SwipePoll::checkTouch() {
    const Vec2 point = blocker.lastTouchPoint;
    // The origin stands for no touch, since endTouch resets the point to it.
    if (!flags.armed || point == Vec2{})
        return;
    if (!flags.started) {
        flags.started = true;
        return swipe.begin(point);
    }
    // Points outside the picture are skipped but the start is kept, so a swipe can still complete
    // on coming back.
    flags.inside = isTouchInside(point, picture);
    if (const int step = flags.inside ? swipe.follow(point) : 0) {
        // Cleared before the callback, so that an endTouch made inside it is not undone.
        flags.armed = flags.inside = false;
        onSwipe(step);
    }
}
