/*
 * Plays an action's steps against a clock of its own, `elapsed`. The caller advances to the next
 * due time and then calls runDueSteps, which begins steps and has planNext work out the following
 * due time. Tweens that have begun stay in `underway` until their end is shown.
 */
#include "engine/Playback.h"

#include "engine/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

void Playback::stop() {
    stopped = true;
    drop();
}

void Playback::advance(Ticks time) {
    elapsed += time;
    showUnderway();
}

void Playback::showUnderway() {
    for (const auto& [step, tween] : underway) {
        if (elapsed >= step->start + step->length) {
            tween(1);
        } else {
            const auto progress = static_cast<float>(Seconds(elapsed - step->start) / step->length);
            tween(step->easing ? step->easing(progress) : progress);
        }
    }
    // Erased only after the loop above has shown the end value, 1.
    std::erase_if(underway, [this](const Underway& each) { return each.end() <= elapsed; });
}

bool Playback::runDueSteps(bool frameIsNew) {
    // Keeps the node alive through the loop, as a step may remove it while others due now still
    // run.
    const Ref<Node> node = target->shared_from_this();
    while (!stopped && nextStep < action.steps.size() && action.steps[nextStep].start <= elapsed) {
        const Action::Step& step = action.steps[nextStep];
        if (step.waitsForNextFrame && !frameIsNew)
            return false;
        frameIsNew = false;
        ++nextStep;
        if (Action::Tween tween = step.begin ? step.begin(*node) : nullptr) {
            underway.push_back({&step, std::move(tween)});
            // Shows the tween's first state at once; one of zero length goes straight to 1 without
            // dividing by its length.
            showUnderway();
        }
    }
    planNext();
    return true;
}

void Playback::planNext() {
    if (elapsed >= action.length) {
        if (!action.repeats)
            drop();
        elapsed = {};
        nextStep = 0;
    }
    due = nextStep < action.steps.size() ? action.steps[nextStep].start : action.length;
    for (const Underway& each : underway)
        due = std::min(due, each.end());
}

} // namespace engine
