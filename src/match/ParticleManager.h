#pragma once

#include "engine/Node.h"
#include "match/MotionBody.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
struct Picture;
}

/// Sparks of one picture, drawn in one batch. Add it to a screen and launch: it moves them by itself, and holds
/// nothing but those in flight.
class ParticleManager : public engine::Node {
public:
    /// Beyond this many, a new spark takes the place of one in flight.
    static constexpr std::size_t CAPACITY = 1024;

    explicit ParticleManager(std::string_view image);

    /// Confetti, which drifts down until it has left the window.
    void launchParticles(int count, engine::Color tint, engine::Vec2 from);
    /// A burst in every direction, which shrinks and fades.
    void launchParticlesInCircle(int count, engine::Color tint, engine::Vec2 from, float minSpeed, float speedRange,
                                 float minLife, float lifeRange);
    /// A line falling to pieces; it is upright for the angles 90 and 270.
    void launchParticlesLines(engine::Color tint, engine::Vec2 middle, float angle);

    std::size_t inFlight() const { return sparks.size(); }

    void update(engine::Seconds elapsed) override;
    void draw(engine::Canvas& canvas, const engine::Transform& toWindow, float shownOpacity) const override;

private:
    struct Spark {
        MotionBody body;
        engine::Color tint;
        std::optional<float> lifetime; ///< Without one it lives until it falls out of the window.
        float finalScale = 1;
        float age = 0;

        bool isSpent() const;
        /// How far it has faded and shrunk, from 0 to 1.
        float decay() const;
    };

    void launch(const Spark& spark);

    std::shared_ptr<const engine::Picture> picture;
    std::vector<Spark> sparks;
    std::size_t iNumParticle = 0; ///< The next place to reuse while the pool is full.
};
