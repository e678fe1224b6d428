/*
 * Gives the layer a new random offset on each update of a running quake, and puts it back at the
 * origin when the time is up.
 */
#include "match/QuakeManager.h"

#include "engine/Engine.h"

using namespace engine;

void QuakeManager::start(float strength, Seconds duration) {
    stop();
    intensity = strength;
    timeLeft = duration;
}

void QuakeManager::stop() {
    intensity = 0;
    timeLeft = {};
    layer.position = {};
}

void QuakeManager::update(Seconds elapsed) {
    if (intensity == 0)
        return;
    timeLeft -= elapsed;
    if (timeLeft <= Seconds{}) {
        stop();
        return;
    }
    // A fraction of 0.75 becomes 0.5, so a strength of 0.02 on a width of 1000 moves the layer by
    // 10.
    const auto jolt = [this](float extent) { return (effectsRandom().fraction() * 2 - 1) * intensity * extent; };
    layer.position = {jolt(windowSize().width), jolt(windowSize().height)};
}
