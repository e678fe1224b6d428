#pragma once

#include "engine/Geometry.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Timed actions. An action is a plain value that describes a timeline; Node::run plays it:
//
//     badge->run(forever(sequence(scaleTo(1s, {0.9, 0.8}), scaleTo(1s, 1))));
//
// Steps that fall due within one frame run in the order of their due times, over all nodes, and whatever a step
// starts counts from the step's own due time. Outcomes therefore don't depend on the frame rate.
namespace engine {

class Node;

using Seconds = std::chrono::duration<double>;
using Callback = std::function<void()>;

/// Bends the progress of a step; maps 0 to 0 and 1 to 1. The default is linear.
using Easing = std::function<float(float)>;
Easing easeIn(float rate);  ///< t^rate
Easing easeOut(float rate); ///< t^(1/rate)
Easing easeInOut(float rate);
Easing elasticIn(float period = 0.3f);
Easing elasticOut(float period = 0.3f);
Easing elasticInOut(float period = 0.3f);
Easing bounceOut();

struct Action {
    using Ticks = std::chrono::nanoseconds; ///< Whole numbers, so that sums of delays are exact.
    /// Shows a step at a progress from 0 to 1.
    using Tween = std::function<void(float)>;

    struct Step {
        Ticks start{};
        Ticks length{};
        /// Runs when the step falls due; reads the start values and gives the tween, if the step has one.
        std::function<Tween(Node&)> begin;
        Easing easing;
        bool waitsForNextFrame = false;
    };

    std::vector<Step> steps;
    Ticks length{};
    bool repeats = false;

    Action& then(Action next);
    Action& with(Action other);
};

Action delay(Seconds time); ///< A delay of zero waits for the next frame.
Action call(Callback callback);
Action showSelf();
Action hideSelf();
Action removeSelf(); ///< Instant steps that follow it still run.
Action placeAt(Vec2 position);

Action moveTo(Seconds time, Vec2 position, Easing easing = {});
Action moveBy(Seconds time, Vec2 offset, Easing easing = {}); ///< Moves that run together add up.
Action scaleTo(Seconds time, Scale scale, Easing easing = {});
Action rotateTo(Seconds time, float degrees, Easing easing = {}); ///< The shorter way round.
Action rotateBy(Seconds time, float degrees, Easing easing = {});
Action fadeTo(Seconds time, float opacity, Easing easing = {});
Action fadeIn(Seconds time, Easing easing = {});  ///< Always starts from 0.
Action fadeOut(Seconds time, Easing easing = {}); ///< Always starts from 255.
Action tintTo(Seconds time, Color color);
/// Plays a named frame animation (see Assets) on a sprite, which keeps the last frame.
Action animate(const std::string& animation);

/// One after the other.
template <class... Rest>
Action sequence(Action first, Rest... rest) {
    (first.then(std::move(rest)), ...);
    return first;
}

/// All at once; lasts as long as the longest.
template <class... Rest>
Action together(Action first, Rest... rest) {
    (first.with(std::move(rest)), ...);
    return first;
}

/// Repeats without end. Only for a whole action, not for a part of one.
Action forever(Action action);

} // namespace engine
