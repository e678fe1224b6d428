/*
 * Flies short-lived sparks on a fixed set of sprites that are made once and reused in a ring. The
 * public launch methods roll a spark's motion and pass it to launch, which gives it the next
 * sprite; update then moves the sparks in flight and parks the sprites of spent ones. `active`
 * lists only sparks in flight, and the batch is visible only while there are some.
 */
#include "match/ParticleManager.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

using namespace engine;

ParticleManager::ParticleManager(std::string_view image, Generator generator)
    : generator(generator), batch(make<SpriteBatch>(image)) {
    // The index is shared by the pools, and stays valid in each because they all hold CAPACITY
    // sprites.
    iNumParticle = 0;
    // A batch with nothing in flight is hidden whole, so that a board at rest does not walk its idle sprites.
    batch->visible = false;
    sprites.reserve(CAPACITY);
    for (int i = 0; i < CAPACITY; ++i)
        sprites.push_back(batch->addSprite({.at = PARKING, .hidden = true}));
}

// Draws whole numbers; callers divide by 100 to get hundredths, as in 25 to 0.25.
float ParticleManager::roll(int low, int high) const {
    return static_cast<float>(generator().between(low, high));
}

void ParticleManager::launchParticles(int count, Color tint, Vec2 from) {
    for (int i = 0; i < count; ++i) {
        // `life` stays 0 and the retire mode keeps its default, so confetti neither fades nor
        // shrinks and ends only below the window.
        Spark spark{.tint = tint};
        spark.body.velocity = {roll(-50, 50), roll(-80, -20)};
        spark.body.acceleration = {0, roll(-40, -20)};
        spark.body.angularVelocity = roll(-100, 100);
        spark.body.position = from;
        launch(spark);
    }
}

void ParticleManager::launchParticlesInCircle(int count, Color tint, Vec2 from, float minSpeed, float speedRange,
                                              float minLife, float lifeRange) {
    for (int i = 0; i < count; ++i) {
        const float speed = minSpeed + roll(0, static_cast<int>(speedRange));
        const float heading = roll(0, 360);
        // A lifeRange of 0.5 rolls from 0 to 50 and so adds up to half a second.
        const float lifetime = minLife + roll(0, static_cast<int>(lifeRange * 100)) / 100;
        Spark spark{.tint = tint, .life = lifetime};
        spark.body.position = from;
        spark.body.velocity = Vec2{std::cos(heading), std::sin(heading)} * speed;
        spark.body.retireMode = RetireMode::Lifetime;
        spark.body.lifetime = lifetime;
        spark.body.angularVelocity = roll(-100, 100);
        spark.finalScale = roll(10, 25) / 100;
        launch(spark);
    }
}

void ParticleManager::launchParticlesLines(Color tint, Vec2 middle, float angle) {
    const Vec2 along = angle == 90 || angle == 270 ? Vec2{0, 1} : Vec2{1, 0};
    // Five pieces, 8.5 apart, laid along the line.
    for (const float offset : {-19.1f, -10.6f, -2.1f, 6.4f, 14.9f}) {
        const float lifetime = 1.5f + roll(0, 50) / 100;
        Spark spark{.tint = tint, .life = lifetime};
        spark.body.position = middle + along * offset;
        spark.body.velocity = {roll(-100, 100), roll(-20, 100)};
        spark.body.acceleration = {0, roll(-400, -100)};
        spark.body.retireMode = RetireMode::Lifetime;
        spark.body.lifetime = lifetime;
        spark.body.angularVelocity = roll(-800, 800);
        spark.body.angle = angle;
        launch(spark);
    }
}

void ParticleManager::launch(Spark spark) {
    Sprite* sprite = sprites[iNumParticle];
    // After sprite 1023 comes 0 again, so a full ring takes over sprites that may still be flying.
    iNumParticle = (iNumParticle + 1) % CAPACITY;
    spark.body.sprite = sprite;
    batch->visible = true;
    sprite->visible = true;
    sprite->position = spark.body.position;
    sprite->rotation = spark.body.angle;
    // A sprite still in flight starts again, and stays once in the list.
    const auto inFlight = std::ranges::find(active, sprite, [](const Spark& each) { return each.body.sprite; });
    if (inFlight != active.end())
        *inFlight = spark;
    else
        active.push_back(spark);
    // Clears the colour, size and opacity left from the sprite's last flight before it is drawn.
    spark.show();
}

void ParticleManager::update(Seconds elapsed) {
    const auto step = static_cast<float>(elapsed.count());
    // Erasing shifts the sparks in the list, but their sprite pointers stay good, since the
    // sprites belong to the batch.
    std::erase_if(active, [step](Spark& spark) {
        MotionBody& body = spark.body;
        body.update(step);
        if (body.retireMode == RetireMode::Lifetime)
            body.lifetime -= step;
        if (!spark.isSpent()) {
            spark.show();
            return false;
        }
        body.sprite->visible = false;
        body.sprite->position = PARKING;
        return true;
    });
    batch->visible = !active.empty();
}

bool ParticleManager::Spark::isSpent() const {
    return body.retireMode == RetireMode::Lifetime ? body.lifetime < 0 : body.position.y < -20;
}

void ParticleManager::Spark::show() const {
    // The exponent grows with the lifetime, so long-lived sparks stay whole until late: halfway
    // through, a life of 0.5 s gives a decay of 0.5, a life of 2 s only 0.0625. A life of 0 skips
    // the division and never decays.
    const float decay = life > 0 ? std::pow(std::clamp((life - body.lifetime) / life, 0.0f, 1.0f), 2 * life) : 0;
    Sprite& sprite = *body.sprite;
    sprite.color = tint;
    sprite.scale = std::lerp(1.0f, finalScale, decay);
    sprite.opacity = OPAQUE * (1 - decay);
}
