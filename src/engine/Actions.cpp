/*
 * Builds actions, which are lists of steps with start times, and combines them into longer
 * timelines. Nothing touches a node until a step's `begin` runs: it reads the node's values at
 * that moment and returns a tween that holds a reference to the node. The same action can
 * therefore run on several nodes or repeat, starting afresh each time.
 */
#include "engine/Actions.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

using Tween = Action::Tween;

// Negative times count as zero; others are rounded to the nearest nanosecond.
Action::Ticks ticks(Seconds time) {
    return std::chrono::round<Action::Ticks>(std::max(time, Seconds::zero()));
}

Action tween(Seconds time, Easing easing, std::function<Tween(Node&)> begin) {
    return {{{.length = ticks(time), .begin = std::move(begin), .easing = std::move(easing)}}, ticks(time)};
}

// The effect happens in `begin` of a step with no length, and the empty Tween leaves nothing to
// show afterwards.
Action instant(std::function<void(Node&)> effect) {
    return tween({}, {}, [effect = std::move(effect)](Node& node) {
        effect(node);
        return Tween{};
    });
}

// Without `from`, the fade starts at the opacity the node has when the step falls due.
Action fade(Seconds time, std::optional<float> from, float to, Easing easing) {
    return tween(time, std::move(easing), [from, to](Node& node) -> Tween {
        return [&node, start = from.value_or(node.opacity), to](float t) { node.opacity = std::lerp(start, to, t); };
    });
}

Tween turn(Node& node, float degrees) {
    return [&node, start = node.rotation, degrees](float t) { node.rotation = start + degrees * t; };
}

// Rounds rather than cuts: halfway from 0 to 255 is 127.5, which gives 128.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(std::lerp(from, to, t)));
}

} // namespace

Action& Action::then(Action next) {
    for (Step& step : next.steps) {
        step.start += length;
        steps.push_back(std::move(step));
    }
    length += next.length;
    return *this;
}

Action& Action::with(Action other) {
    std::ranges::move(other.steps, std::back_inserter(steps));
    // Keeps the steps in order of start time. The sort is stable, so of steps that start together,
    // this action's own come first.
    std::ranges::stable_sort(steps, {}, &Step::start);
    length = std::max(length, other.length);
    return *this;
}

Action forever(Action action) {
    // A round without length would repeat with no time passing; the added step makes it wait for
    // the next frame.
    if (action.length == Action::Ticks::zero())
        action.then(delay({}));
    action.repeats = true;
    return action;
}

// A real delay needs no step, only length. One that rounds to zero becomes a step that has no
// `begin` and just carries the wait flag.
Action delay(Seconds time) {
    if (ticks(time) == Action::Ticks::zero())
        return {{{.waitsForNextFrame = true}}};
    return {{}, ticks(time)};
}

// An empty callback gives an action with no steps and no length.
Action call(Callback callback) {
    return callback ? instant([callback = std::move(callback)](Node&) { callback(); }) : Action{};
}

Action showSelf() {
    return instant([](Node& node) { node.visible = true; });
}

Action hideSelf() {
    return instant([](Node& node) { node.visible = false; });
}

Action removeSelf() {
    return instant(&Node::removeFromParent);
}

Action placeAt(Vec2 position) {
    return instant([position](Node& node) { node.position = position; });
}

Action moveTo(Seconds time, Vec2 position, Easing easing) {
    return tween(time, std::move(easing), [position](Node& node) -> Tween {
        return [&node, start = node.position, position](float t) {
            node.position = {std::lerp(start.x, position.x, t), std::lerp(start.y, position.y, t)};
        };
    });
}

// Adds only the progress since the last call, so other moves of the node are kept. For an offset
// of 100, progress 0.25 adds 25 and then 0.75 adds 50. `done` starts at 0 anew each time the step
// begins.
Action moveBy(Seconds time, Vec2 offset, Easing easing) {
    return tween(time, std::move(easing), [offset](Node& node) -> Tween {
        return
            [&node, offset, done = 0.0f](float t) mutable { node.position += offset * (t - std::exchange(done, t)); };
    });
}

Action scaleTo(Seconds time, Scale scale, Easing easing) {
    return tween(time, std::move(easing), [scale](Node& node) -> Tween {
        return [&node, start = node.scale, scale](float t) {
            node.scale = {std::lerp(start.x, scale.x, t), std::lerp(start.y, scale.y, t)};
        };
    });
}

// First drops whole turns, then takes the difference within -180 to 180. From 350 to 10 degrees it
// turns by +20 and ends at 370, not 10, which shows the same angle.
Action rotateTo(Seconds time, float degrees, Easing easing) {
    return tween(time, std::move(easing), [degrees](Node& node) {
        node.rotation = std::fmod(node.rotation, 360.0f);
        return turn(node, std::remainder(degrees - node.rotation, 360.0f));
    });
}

Action rotateBy(Seconds time, float degrees, Easing easing) {
    return tween(time, std::move(easing), [degrees](Node& node) { return turn(node, degrees); });
}

Action fadeTo(Seconds time, float opacity, Easing easing) {
    return fade(time, std::nullopt, opacity, std::move(easing));
}

Action fadeIn(Seconds time, Easing easing) {
    return fade(time, 0, OPAQUE, std::move(easing));
}

Action fadeOut(Seconds time, Easing easing) {
    return fade(time, OPAQUE, 0, std::move(easing));
}

Action tintTo(Seconds time, Color color) {
    return tween(time, {}, [color](Node& node) -> Tween {
        return [&node, start = node.color, color](float t) {
            node.color = {mix(start.r, color.r, t), mix(start.g, color.g, t), mix(start.b, color.b, t)};
        };
    });
}

Action animate(const std::string& animation) {
    // A copy, because the animations are built anew when the language changes.
    const auto film = std::make_shared<const Animation>(assets().animation(animation));
    // The length follows from the frame count and the time per frame.
    const std::size_t count = film->frames.size();
    return tween(film->frameTime * count, {}, [film, count](Node& node) -> Tween {
        // The cast throws std::bad_cast when the step begins on a node that isn't a Sprite.
        return [&target = dynamic_cast<Sprite&>(node), film, count](float t) {
            // With 4 frames, progress 0.5 shows frame 2. Progress 1 would give 4, so it is held at
            // the last frame, 3.
            const std::string& frame =
                film->frames[std::min(count - 1, static_cast<std::size_t>(t * static_cast<float>(count)))];
            if (target.image() != frame)
                target.setImage(frame);
        };
    });
}

} // namespace engine
