/*
 * Launches particles from ParticleManager pools and counts the visible sprites as time passes. A
 * sprite is made once, waits hidden at PARKING and returns there when its life ends. The position
 * in the ring is the static iNumParticle, shared by all pools, so the tests depend on what was
 * launched or constructed before.
 */
#include "match/ParticleManager.h"
#include "support/MatchTest.h"

namespace {

class EffectsTest : public MatchTest {
protected:
    // Pools make sprites from image files, so the game has to be running first.
    EffectsTest() { ensureLaunched(); }

    // Hidden sprites are parked, so visibility tells which are in use. The pointers are borrowed
    // from the pool.
    static std::vector<const Node*> flying(const ParticleManager& pool) {
        std::vector<const Node*> shown;
        for (const auto& sprite : pool.getBatch()->children())
            if (sprite->visible)
                shown.push_back(sprite.get());
        return shown;
    }
};

TEST_F(EffectsTest, APoolMakesItsSpritesOnceAndEveryPoolTakesThemInTurnFromOneRing) {
    ParticleManager stars("ParticleStar.png");
    ASSERT_EQ(stars.getBatch()->children().size(), ParticleManager::CAPACITY);
    EXPECT_TRUE(flying(stars).empty());
    for (const auto& sprite : stars.getBatch()->children())
        EXPECT_EQ(sprite->position, ParticleManager::PARKING);

    stars.launchParticlesInCircle(3, WHITE, {100, 100}, 10, 0, 1, 0);
    EXPECT_EQ(ParticleManager::iNumParticle, 3);
    const ParticleManager lines("LineaPart.png");
    // Constructing any pool sets the shared position back to 0, even for pools that already have
    // sprites in flight.
    EXPECT_EQ(ParticleManager::iNumParticle, 0);
    // The first sprite is taken again while it flies: it starts anew and is not counted twice.
    stars.launchParticlesInCircle(1, WHITE, {200, 200}, 10, 0, 1, 0);
    EXPECT_EQ(flying(stars).size(), 3u);
    EXPECT_EQ(stars.getBatch()->children().front()->position, (Vec2{200, 200}));

    stars.launchParticlesInCircle(ParticleManager::CAPACITY, WHITE, {100, 100}, 10, 0, 1, 0);
    // Starting from 1, a launch of CAPACITY sprites goes once round the ring and ends at 1 again.
    EXPECT_EQ(ParticleManager::iNumParticle, 1);
    EXPECT_EQ(flying(stars).size(), ParticleManager::CAPACITY);
    stars.update(1.01s);
    EXPECT_TRUE(flying(stars).empty());
    for (const auto& sprite : stars.getBatch()->children())
        EXPECT_EQ(sprite->position, ParticleManager::PARKING);
}

TEST_F(EffectsTest, SparksLiveTheirLifeAndABrokenLineFallsApartAlongItself) {
    ParticleManager pool("LineaPart.png");
    pool.launchParticlesInCircle(20, WHITE, {100, 100}, 50, 30, 0.6f, 0);
    // The sparks live 0.6 s: at 0.59 s all 20 are still there, and at 0.61 s none is.
    pool.update(0.59s);
    EXPECT_EQ(flying(pool).size(), 20u);
    pool.update(0.02s);
    EXPECT_TRUE(flying(pool).empty());

    for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        pool.launchParticlesLines(WHITE, {100, 200}, angle);
        const std::vector<const Node*> pieces = flying(pool);
        ASSERT_EQ(pieces.size(), 5u);
        const bool upright = angle == 90 || angle == 270;
        // The pieces of a line keep the coordinate across it: x stays 100 for an upright line, y
        // stays 200 for a level one.
        for (const Node* piece : pieces)
            EXPECT_FLOAT_EQ(upright ? piece->position.x : piece->position.y, upright ? 100 : 200) << angle;
        // The first piece lies 19.1 before the middle for opposite angles alike, so 0 and 180 give
        // the same row of pieces.
        EXPECT_FLOAT_EQ(upright ? pieces.front()->position.y : pieces.front()->position.x,
                        upright ? 200 - 19.1f : 100 - 19.1f);
        // Long enough for the pieces to vanish, so that the next angle counts its own five.
        pool.update(3s);
    }
}

} // namespace
