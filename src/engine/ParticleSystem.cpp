/*
 * Plays one burst of particles from a definition. All the random choices are made in the
 * constructor; after that update only advances the clock and discards the dead, and draw works out
 * each particle from its age, so no position is stored or accumulated.
 */
#include "engine/ParticleSystem.h"

#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ParticleDefinition.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Maps a fraction to the range about the mean: with mean 10, variance 4 and fraction 0.25 the
// result is 10 + 4 * -0.5 = 8.
float pick(ParticleDefinition::Varying value) {
    return value.mean + value.variance * static_cast<float>(2 * effectsRandom().fraction() - 1);
}

Paint paintAt(const ParticleDefinition& definition, float progress, float shownOpacity) {
    const auto channel = [&](int i) {
        return static_cast<std::uint8_t>(std::lerp(definition.startColor[i], definition.endColor[i], progress));
    };
    return {{channel(0), channel(1), channel(2)}, channel(3) * shownOpacity / OPAQUE, definition.additive};
}

} // namespace

ParticleSystem::ParticleSystem(std::string_view definitionFile) : definition(assets().particles(definitionFile)) {
    for (int i = 0; i < definition->count; ++i) {
        const float radians = pick(definition->angle) * std::numbers::pi_v<float> / 180;
        // Births are evenly spaced and ascending: 4 particles over 2 seconds come at 0, 0.5, 1 and
        // 1.5.
        particles.push_back({.birth = definition->duration * i / definition->count,
                             .life = pick(definition->life),
                             .start = {pick(definition->offset), pick(definition->offset)},
                             .velocity = Vec2{std::cos(radians), std::sin(radians)} * pick(definition->speed),
                             .startSize = pick(definition->startSize)});
    }
    startUpdates();
}

void ParticleSystem::update(Seconds elapsed) {
    clock += static_cast<float>(elapsed.count());
    std::erase_if(particles, [this](const Particle& particle) { return clock >= particle.birth + particle.life; });
}

void ParticleSystem::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    const Picture& picture = *definition->picture;
    for (const Particle& particle : particles) {
        const float age = clock - particle.birth;
        // Those after this one are born later still, as erasing keeps the order.
        if (age < 0)
            break;
        const float progress = age / particle.life;
        const float side = std::lerp(particle.startSize, definition->endSize, progress);
        const Vec2 place = particle.start + particle.velocity * age + Vec2{0, definition->gravity * age * age / 2};
        // Stretches the picture to a square of `side` whatever its shape, centred on `place`: 16
        // from a 32-wide picture is a factor of 0.5.
        const Transform toEmitter{
            {side / picture.size.width, 0}, {0, side / picture.size.height}, place - Vec2{side / 2, side / 2}};
        canvas.picture(picture, toWindow * toEmitter, paintAt(*definition, progress, shownOpacity));
    }
}

} // namespace engine
