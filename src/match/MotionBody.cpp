#include "match/MotionBody.h"

#include <algorithm>

float MotionMath::computeVelocity(float elapsed, float velocity, float acceleration, float drag, float maximum) {
    if (acceleration != 0)
        velocity += acceleration * elapsed;
    else
        velocity -= std::clamp(velocity, -drag * elapsed, drag * elapsed);
    return maximum == UNLIMITED ? velocity : std::clamp(velocity, -maximum, maximum);
}

void MotionBody::updateMotion(float elapsed) {
    // Moving at the mean of the old and the new velocity is exact under a constant acceleration, at any frame rate.
    const auto advance = [elapsed](float& place, float& speed, float push, float brake, float limit) {
        const float newSpeed = MotionMath::computeVelocity(elapsed, speed, push, brake, limit);
        place += (speed + newSpeed) / 2 * elapsed;
        speed = newSpeed;
    };
    advance(angle, angularVelocity, angularAcceleration, angularDrag, maxAngular);
    advance(position.x, velocity.x, acceleration.x, drag.x, maxVelocity.x);
    advance(position.y, velocity.y, acceleration.y, drag.y, maxVelocity.y);
}
