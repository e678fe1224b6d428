/*
 * Moves a body by one frame: first its spin, then each axis under push, drag and speed limit, and
 * last the sprite that follows it. The spin goes first because thrust takes its direction from the
 * new angle.
 */
#include "match/MotionBody.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Drag takes off at most the speed that is left, so it stops a body without reversing it: at speed
// 5, a drag of 20 over 0.5 s could remove 10 but removes 5. Drag and elapsed time must not be
// negative, or the clamp bounds would cross.
float MotionMath::computeVelocity(float elapsed, float velocity, float acceleration, float drag, float maximum) {
    if (acceleration != 0)
        velocity += acceleration * elapsed;
    else
        velocity -= std::clamp(velocity, -drag * elapsed, drag * elapsed);
    return maximum == UNLIMITED ? velocity : std::clamp(velocity, -maximum, maximum);
}

void MotionBody::setIsOnFloor(bool on) {
    onFloor = on;
    if (on)
        touching |= 1;
}

void MotionBody::setIsOnTop(bool on) {
    onTop = on;
    if (on)
        touching |= 2;
}

void MotionBody::updateMotion(float elapsed) {
    if (!moves)
        return;
    onFloor = onTop = false;
    // Moving at the mean of the old and the new velocity is exact under a constant acceleration, at any frame rate.
    const auto advance = [elapsed](float& place, float& speed, float push, float brake, float limit) {
        const float newSpeed = MotionMath::computeVelocity(elapsed, speed, push, brake, limit);
        place += (speed + newSpeed) / 2 * elapsed;
        speed = newSpeed;
    };
    advance(angle, angularVelocity, angularAcceleration, angularDrag, maxAngular);

    engine::Vec2 push = acceleration;
    if (thrust != 0) {
        const float radians = angle * std::numbers::pi_v<float> / 180;
        const engine::Vec2 heading{-std::cos(radians), -std::sin(radians)};
        push += heading * thrust;
        // At 45 degrees a maxThrust of 100 limits each axis to about 70.7, which keeps the
        // diagonal speed at 100.
        const float limit = std::abs(maxThrust) * std::max(std::abs(heading.x), std::abs(heading.y));
        maxVelocity = {limit, limit};
    }
    advance(position.x, velocity.x, push.x, drag.x, maxVelocity.x);
    advance(position.y, velocity.y, push.y, drag.y, maxVelocity.y);
    if (sprite) {
        sprite->position = position;
        sprite->rotation = angle;
    }
}
