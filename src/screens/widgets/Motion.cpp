/*
 * Builds the timed moves of panels and buttons from engine actions; some are run on the node at
 * once, others returned for the caller to run.
 */
#include "screens/widgets/Motion.h"

namespace {

/// Unlike a delay of zero, no wait at all starts within the frame.
Action afterWait(Seconds wait, Action action) {
    return wait > 0s ? sequence(delay(wait), std::move(action)) : action;
}

} // namespace

void slideAndBounce(Node& node, const Slide& slide) {
    // The move and the bounce run side by side, each with its own wait. By default the bounce
    // lasts from 0.45 s to 0.85 s, while the move goes on until 1.2 s.
    node.run(afterWait(slide.wait, moveTo(slide.time, slide.to, slide.easing)));
    bounceBack(node, slide.squash, slide.bounceAt, slide.rest, slide.onBounced);
}

void bounceBack(Node& node, Scale squash, Seconds at, Scale rest, Callback onBounced) {
    node.scale = squash;
    node.run(afterWait(at, sequence(scaleTo(0.4s, rest, bounceOut()), call(std::move(onBounced)))));
}

void slideOut(Node& node, Edge towards, Seconds wait) {
    const float direction = towards == Edge::Left ? -1 : 1;
    node.stopActions();
    // Both targets are worked out now, so the slide ends a window's width from where the node
    // stands at the call, not from the wind-up point.
    node.run(afterWait(wait, sequence(moveTo(0.05s, node.position - Vec2{10 * direction, 0}),
                                      moveTo(0.25s, node.position + Vec2{DataCache::WIN_WIDTH * direction, 0}))));
}

Action dipAndRise(Vec2 rest, float topY) {
    return sequence(moveTo(0.3s, rest - Vec2{0, 40}, easeIn(0.6f)), moveTo(0.3s, {rest.x, topY}, easeOut(0.6f)));
}

Action pulse(Scale to, Scale rest) {
    return forever(sequence(scaleTo(1s, to), scaleTo(1s, rest)));
}

void flash(Node& cover, Seconds time) {
    cover.stopActions();
    cover.run(fadeOut(time));
}
