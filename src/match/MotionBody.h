#pragma once

#include "engine/Geometry.h"

namespace MotionMath {

/// A maximum that stands for none.
inline constexpr float UNLIMITED = 10000;

/// The velocity along one axis after `elapsed` seconds. Drag acts only while nothing accelerates.
float computeVelocity(float elapsed, float velocity, float acceleration, float drag, float maximum);

} // namespace MotionMath

/// A point that flies and spins.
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

    void updateMotion(float elapsed);
};
