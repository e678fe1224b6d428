#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace engine {

class Assets;
struct Picture;

/// What a particle file says, in seconds, degrees and design units.
struct ParticleDefinition {
    ParticleDefinition(Assets& assets, std::string_view name);

    /// Each particle draws its own value, up to `variance` either side of the mean.
    struct Varying {
        float mean = 0;
        float variance = 0;
    };
    using Rgba = std::array<float, 4>;

    std::shared_ptr<const Picture> picture;
    int count = 0;
    float duration = 0; ///< Over which they are born.
    Varying life;
    Varying angle;
    Varying speed;
    Varying offset;    ///< From the emitter, on each axis.
    float gravity = 0; ///< Upwards.
    Varying startSize;
    float endSize = 0;
    Rgba startColor{};
    Rgba endColor{};
    bool additive = false;
};

} // namespace engine
