#pragma once

#include "engine/Node.h"

namespace engine {

/// Offers a new touch to the listeners of a scene until one claims it, and tells only that one of the rest.
class TouchDispatcher {
public:
    void down(Node& scene, Vec2 point);
    void move(Vec2 point);
    void up(Vec2 point);
    void cancel();

private:
    static void collectListeners(Node& node, std::vector<Ref<Node>>& listeners);
    /// Cancels the gesture, and gives null, when its node has left the scene since.
    Ref<Node> liveClaimant();

    std::weak_ptr<Node> claimant;
    std::uint64_t claimantEntry = 0;
};

} // namespace engine
