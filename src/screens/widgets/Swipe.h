#pragma once

#include "core/Game.h"

/// +1 once a touch has moved more than 20 points to the right of where it began, -1 to the left, else 0.
int swipeStep(Vec2 start, Vec2 point);

/// Turns a page once a touch has moved more than 20 points sideways; one touch turns at most one.
class Swipe {
public:
    void begin(Vec2 point) { swipeStart = point; }
    void end() { swipeStart.reset(); }
    bool isFollowing() const { return swipeStart.has_value(); }
    /// +1 for a swipe to the right, -1 for one to the left, else 0.
    int follow(Vec2 point);

private:
    std::optional<Vec2> swipeStart;
};

/// Where a swipe over a picture has come to. Each overlay that pages by swipes keeps these flags under names of its
/// own, and the poll reads and sets them there.
struct SwipeFlags {
    bool& armed;   ///< A page may be turned: no swipe has turned one since the last touch ended.
    bool& started; ///< A touch has been noticed, and its start kept.
    bool& inside;  ///< The touch is over the picture now.
};

/// Finds swipes over a picture in an overlay, whose touches all go to its touch blocker, by polling that menu.
class SwipePoll {
public:
    /// `onSwipe` gets +1 for a swipe to the right and -1 for one to the left.
    SwipePoll(Menu& blocker, const Node& picture, SwipeFlags flags, std::function<void(int)> onSwipe);

    /// Makes ready, then runs `checkTouch` every 0.02 s as a timer of `owner`, until the owner stops its timers.
    void start(Node& owner, Callback checkTouch);
    /// Makes ready for the next touch: the blocker's tap must call this.
    void endTouch();
    /// Looks where the blocker's last touch is now, while the swipe is armed.
    void checkTouch();

private:
    Menu& blocker;
    const Node& picture;
    SwipeFlags flags;
    std::function<void(int)> onSwipe;
    Swipe swipe;
};
