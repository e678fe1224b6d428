#pragma once

#include "engine/Node.h"

namespace engine {

struct ParticleDefinition;

/// Emits the particles of a definition file around its position, once.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(std::string_view definitionFile);

    void update(Seconds elapsed) override;
    void draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const override;

private:
    /// Its whole flight is settled at the start, so a frame only has to look at the clock.
    struct Particle {
        float birth;
        float life;
        Vec2 start;
        Vec2 velocity;
        float startSize;
    };

    std::shared_ptr<const ParticleDefinition> definition;
    std::vector<Particle> particles;
    float clock = 0;
};

} // namespace engine
