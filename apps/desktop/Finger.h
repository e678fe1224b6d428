#pragma once

#include "engine/Geometry.h"

#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace desktop {

/// The places that a finger would report on its way, a few units apart. The last is `to`.
std::vector<engine::Vec2> dragSteps(engine::Vec2 from, engine::Vec2 to);

/// Makes touches of the mouse. A mouse jumps where a finger slides, and the board ignores a jump.
class Finger {
public:
    explicit Finger(engine::Engine& engine) : engine(engine) {}

    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point);
    void release(engine::Vec2 point);
    void cancel();

private:
    engine::Engine& engine;
    std::optional<engine::Vec2> place; ///< While it is down.
};

} // namespace desktop
