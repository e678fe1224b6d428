/*
 * Fills the definition from a property list found through the assets, one key to a value, and
 * fetches the texture that it names.
 */
#include "engine/ParticleDefinition.h"

#include "engine/Assets.h"
#include "engine/Plist.h"

namespace engine {

ParticleDefinition::ParticleDefinition(Assets& assets, std::string_view name) {
    const Plist file(assets.path(name));
    picture = assets.picture(file["texture"].text());
    count = static_cast<int>(file["count"].number());
    duration = file["duration"].number();
    life = {file["life"].number(), file["lifeVariance"].number()};
    angle = {file["angle"].number(), file["angleVariance"].number()};
    speed = {file["speed"].number(), file["speedVariance"].number()};
    // Centred on the emitter: a spread of 20 allows -20 to 20 on each axis.
    offset = {0, file["spread"].number()};
    gravity = file["gravity"].number();
    startSize = {file["startSize"].number(), file["sizeVariance"].number()};
    endSize = file["endSize"].number();
    startColor = file["startColor"].numbers<4>();
    endColor = file["endColor"].numbers<4>();
    // Any number other than 0 turns additive drawing on.
    additive = file["additive"].number() != 0;
}

} // namespace engine
