/*
 * Routes one touch at a time to the node that claims it in down. The claimant is held weakly and
 * checked against its scene entry before each move or up, so a node that has left, or left and
 * come back, gets a cancel instead.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine {

void TouchDispatcher::down(Node& scene, Vec2 point) {
    cancel();
    std::vector<Ref<Node>> listeners;
    collectListeners(scene, listeners);
    // Lower priorities are asked first; among equals, the higher entry goes first.
    std::ranges::sort(listeners, [](const Ref<Node>& a, const Ref<Node>& b) {
        return a->touchPriority != b->touchPriority ? a->touchPriority < b->touchPriority : a->entry > b->entry;
    });
    for (const Ref<Node>& listener : listeners) {
        // An earlier listener's handler may have taken this one out of the scene.
        if (listener->isRunning() && listener->onTouchBegan(point)) {
            claimant = listener;
            claimantEntry = listener->entry;
            return;
        }
    }
}

void TouchDispatcher::move(Vec2 point) {
    if (const Ref<Node> node = liveClaimant())
        node->onTouchMoved(point);
}

void TouchDispatcher::up(Vec2 point) {
    if (const Ref<Node> node = liveClaimant()) {
        // Cleared first, so that a cancel from inside the handler finds no gesture.
        claimant.reset();
        node->onTouchEnded(point);
    }
}

void TouchDispatcher::cancel() {
    if (const Ref<Node> node = std::exchange(claimant, {}).lock())
        node->onTouchCancelled();
}

void TouchDispatcher::collectListeners(Node& node, std::vector<Ref<Node>>& listeners) {
    if (node.touchPriority)
        listeners.push_back(node.shared_from_this());
    for (const Ref<Node>& child : node.children())
        collectListeners(*child, listeners);
}

Ref<Node> TouchDispatcher::liveClaimant() {
    const Ref<Node> node = claimant.lock();
    if (node && (!node->isRunning() || node->entry != claimantEntry))
        cancel();
    return claimant.lock();
}

} // namespace engine
