#include "screens/widgets/Swipe.h"

#include <cmath>

int Swipe::follow(Vec2 point) {
    constexpr float REACH = 20;
    if (!swipeStart || std::abs(point.x - swipeStart->x) <= REACH)
        return 0;
    const int step = point.x > swipeStart->x ? 1 : -1;
    end();
    return step;
}

SwipePoll::SwipePoll(Menu& blocker, const Node& picture, std::function<void(int)> onSwipe)
    : blocker(blocker), picture(picture), onSwipe(std::move(onSwipe)) {}

void SwipePoll::start(Node& owner, Callback checkTouch) {
    endTouch();
    owner.stopTimers();
    owner.every(0.02s, std::move(checkTouch));
}

void SwipePoll::endTouch() {
    swipe.end();
    armed = true;
    touchOnPicture = false;
    blocker.lastTouchPoint = {};
}

void SwipePoll::checkTouch() {
    const Vec2 point = blocker.lastTouchPoint;
    if (point == Vec2{})
        return;
    if (!swipeStarted())
        return swipe.begin(point);

    touchOnPicture = isTouchInside(point, picture);
    if (const int step = swipeInside() ? swipe.follow(point) : 0) {
        armed = touchOnPicture = false;
        onSwipe(step);
    }
}
