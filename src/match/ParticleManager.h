#pragma once

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "match/MotionBody.h"

#include <string_view>
#include <vector>

/// Sparks of one picture, drawn in one batch. Its owner adds the batch to a screen, launches, and updates the pool
/// every frame.
class ParticleManager {
public:
    static constexpr int CAPACITY = 1024;
    /// Where an idle sprite waits.
    static constexpr engine::Vec2 PARKING{-100, -100};

    using Generator = engine::Random& (*)();

    /// `generator` gives the pool's draws: the engine's own for sparks launched at moments of the match, and one
    /// apart for those launched frame by frame, whose count depends on the frame rate.
    explicit ParticleManager(std::string_view image, Generator generator = engine::random);

    const engine::Ref<engine::SpriteBatch>& getBatch() const { return batch; }

    /// Confetti, which drifts down until it has left the window.
    void launchParticles(int count, engine::Color tint, engine::Vec2 from);
    /// A burst in every direction, which shrinks and fades.
    void launchParticlesInCircle(int count, engine::Color tint, engine::Vec2 from, float minSpeed, float speedRange,
                                 float minLife, float lifeRange);
    /// A line falling to pieces; it is upright for the angles 90 and 270.
    void launchParticlesLines(engine::Color tint, engine::Vec2 middle, float angle);

    void update(engine::Seconds elapsed);

    /// The ring index of the next sprite to launch, shared by every pool; each new pool starts it again at 0.
    static inline int iNumParticle = 0;

private:
    struct Spark {
        MotionBody body;
        engine::Color tint;
        float life = 0; ///< The whole lifetime, over which the spark fades.
        float finalScale = 1;

        bool isSpent() const;
        /// Shrinks and fades the sprite as far as the spark has got.
        void show() const;
    };

    float roll(int low, int high) const;
    void launch(Spark spark);

    Generator generator;
    engine::Ref<engine::SpriteBatch> batch;
    std::vector<engine::Sprite*> sprites; ///< The batch's children, in ring order.
    std::vector<Spark> active;            ///< The sparks in flight.
};
