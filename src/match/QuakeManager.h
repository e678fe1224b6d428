#pragma once

#include "engine/Node.h"

/// Shakes a layer about the origin.
class QuakeManager {
public:
    explicit QuakeManager(engine::Node& shaken) : layer(shaken) {}

    /// `strength` is the largest offset, as a fraction of the window's size.
    void start(float strength, engine::Seconds duration);
    void stop();
    void update(engine::Seconds elapsed);

private:
    engine::Node& layer;
    float intensity = 0;
    engine::Seconds timeLeft{};
};
