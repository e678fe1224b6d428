#pragma once

#include "engine/Sprite.h"
#include "match/MotionBody.h"

#include <optional>
#include <string_view>
#include <vector>

/// Sparks of one picture, drawn in one batch. Add it to a screen and launch: it moves them by itself. The pool of
/// sprites grows to the most sparks that were ever in flight at once.
class ParticleManager : public engine::SpriteBatch {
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

    void update(engine::Seconds elapsed) override;

private:
    struct Spark {
        MotionBody body;
        engine::Color tint;
        std::optional<float> lifetime; ///< Without one it lives until it falls out of the window.
        float finalScale = 1;
        float age = 0;
        engine::Sprite* sprite = nullptr;

        bool isSpent() const;
        /// Moves, shrinks and fades the sprite to where the spark has got to.
        void show() const;
    };

    void launch(Spark spark);
    engine::Sprite* takeIdleSprite();

    std::vector<Spark> sparks;
    std::vector<engine::Sprite*> idleSprites;
    std::size_t iNumParticle = 0; ///< The next place to reuse while the pool is full.
};
