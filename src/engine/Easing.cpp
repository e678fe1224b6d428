#include "engine/Actions.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// A swing that grows to 1 as t goes from 0 to 1.
float windUp(float t, float period) {
    if (t <= 0 || t >= 1)
        return t;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * std::numbers::pi_v<float> / period);
}

/// Runs an easing over the first half, and its mirror image over the second.
Easing bothWays(Easing in) {
    return [in = std::move(in)](float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

} // namespace

Easing easeIn(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

Easing easeOut(float rate) {
    return easeIn(1 / rate);
}

Easing easeInOut(float rate) {
    return bothWays(easeIn(rate));
}

Easing elasticIn(float period) {
    return [period](float t) { return windUp(t, period); };
}

Easing elasticOut(float period) {
    return [period](float t) { return 1 - windUp(1 - t, period); };
}

Easing elasticInOut(float period) {
    return bothWays(elasticIn(period));
}

Easing bounceOut() {
    // A dropped ball: it falls for one unit of time, and each hop then takes half as long as the last flight.
    struct Arc {
        float apex;
        float halfSpan;
    };
    static constexpr std::array<Arc, 4> ARCS{{{0, 1}, {1.5f, 0.5f}, {2.25f, 0.25f}, {2.625f, 0.125f}}};
    return [](float t) {
        const float time = t * 2.75f;
        for (const auto [apex, halfSpan] : ARCS) {
            if (time < apex + halfSpan)
                return 1 - halfSpan * halfSpan + (time - apex) * (time - apex);
        }
        return 1.0f;
    };
}

} // namespace engine
