#include "match/ParticleManager.h"

#include "engine/Engine.h"

#include <cmath>

using namespace engine;

namespace {

float roll(int low, int high) {
    return static_cast<float>(effectsRandom().between(low, high));
}

} // namespace

ParticleManager::ParticleManager(std::string_view image) : SpriteBatch(image) {
    startUpdates();
}

void ParticleManager::launchParticles(int count, Color tint, Vec2 from) {
    for (int i = 0; i < count; ++i)
        launch({.body = {.position = from,
                         .velocity = {roll(-50, 50), roll(-80, -20)},
                         .acceleration = {0, roll(-40, -20)},
                         .angularVelocity = roll(-100, 100)},
                .tint = tint});
}

void ParticleManager::launchParticlesInCircle(int count, Color tint, Vec2 from, float minSpeed, float speedRange,
                                              float minLife, float lifeRange) {
    for (int i = 0; i < count; ++i) {
        const float speed = minSpeed + roll(0, static_cast<int>(speedRange));
        const float heading = roll(0, 360);
        const float lifetime = minLife + roll(0, static_cast<int>(lifeRange * 100)) / 100;
        launch({.body = {.position = from,
                         .velocity = Vec2{std::cos(heading), std::sin(heading)} * speed,
                         .angularVelocity = roll(-100, 100)},
                .tint = tint,
                .lifetime = lifetime,
                .finalScale = roll(10, 25) / 100});
    }
}

void ParticleManager::launchParticlesLines(Color tint, Vec2 middle, float angle) {
    const Vec2 along = angle == 90 || angle == 270 ? Vec2{0, 1} : Vec2{1, 0};
    for (const float offset : {-19.1f, -10.6f, -2.1f, 6.4f, 14.9f}) {
        const float lifetime = 1.5f + roll(0, 50) / 100;
        launch({.body = {.position = middle + along * offset,
                         .velocity = {roll(-100, 100), roll(-20, 100)},
                         .acceleration = {0, roll(-400, -100)},
                         .angle = angle,
                         .angularVelocity = roll(-800, 800)},
                .tint = tint,
                .lifetime = lifetime});
    }
}

void ParticleManager::launch(Spark spark) {
    if (sparks.size() < CAPACITY) {
        spark.sprite = takeIdleSprite();
        sparks.push_back(spark);
    } else {
        Spark& replaced = sparks[iNumParticle++ % CAPACITY];
        spark.sprite = replaced.sprite;
        replaced = spark;
    }
    spark.show();
}

Sprite* ParticleManager::takeIdleSprite() {
    if (idleSprites.empty())
        return addSprite();
    Sprite* idle = idleSprites.back();
    idleSprites.pop_back();
    return idle;
}

void ParticleManager::update(Seconds elapsed) {
    const auto step = static_cast<float>(elapsed.count());
    for (Spark& spark : sparks) {
        spark.body.updateMotion(step);
        spark.age += step;
        spark.show();
        if (spark.isSpent())
            idleSprites.push_back(spark.sprite);
    }
    std::erase_if(sparks, [](const Spark& spark) { return spark.isSpent(); });
}

bool ParticleManager::Spark::isSpent() const {
    return lifetime ? age > *lifetime : body.position.y < -20;
}

void ParticleManager::Spark::show() const {
    const float decay = lifetime && *lifetime > 0 ? std::pow(age / *lifetime, 2 * *lifetime) : 0;
    sprite->visible = !isSpent();
    sprite->position = body.position;
    sprite->rotation = body.angle;
    sprite->color = tint;
    sprite->scale = std::lerp(1.0f, finalScale, decay);
    sprite->opacity = OPAQUE * (1 - decay);
}
