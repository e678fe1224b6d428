#pragma once

#include "engine/Geometry.h"

#include <cstdint>

namespace engine {
class Sprite;
}

namespace MotionMath {

/// A maximum that stands for none.
inline constexpr float UNLIMITED = 10000;

/// The velocity along one axis after `elapsed` seconds. Drag acts only while nothing accelerates.
float computeVelocity(float elapsed, float velocity, float acceleration, float drag, float maximum);

} // namespace MotionMath

/// How a launched spark comes to its end.
enum class RetireMode {
    LeavesWindow, ///< When it has fallen below the window.
    Lifetime,     ///< When its lifetime has run out.
};

/// A point that flies and spins, and carries its sprite along.
struct MotionBody {
    engine::Vec2 position;
    engine::Vec2 velocity;
    engine::Vec2 acceleration;
    engine::Vec2 drag;
    engine::Vec2 maxVelocity{MotionMath::UNLIMITED, MotionMath::UNLIMITED};

    float angle = 0; ///< Clockwise, in degrees.
    float angularVelocity = 0;
    float angularAcceleration = 0;
    float angularDrag = 0;
    float maxAngular = MotionMath::UNLIMITED;

    /// A push that turns with the body: to the left at the angle 0. While there is one, `maxThrust` limits the speed.
    float thrust = 0;
    float maxThrust = 0;

    bool exists = true;
    bool active = true;
    bool solid = true;
    bool fixed = false;
    bool moves = true; ///< A body that does not move stays where it is, whatever its velocity.
    bool collideLeft = true;
    bool collideRight = true;
    bool collideTop = true;
    bool collideBottom = true;
    bool dead = false;
    bool onFloor = false;
    bool onTop = false;
    std::uint8_t touching = 0; ///< Bit 0 on the floor, bit 1 on top.

    engine::Sprite* sprite = nullptr; ///< Follows the body, turned by its angle.
    RetireMode retireMode = RetireMode::LeavesWindow;
    float lifetime = 0; ///< Seconds left, for RetireMode::Lifetime.

    void setIsOnFloor(bool on);
    void setIsOnTop(bool on);

    void updateMotion(float elapsed);
    /// One frame of the body's life.
    void update(float elapsed) { updateMotion(elapsed); }
};
