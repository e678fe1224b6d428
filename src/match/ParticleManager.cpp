#include "match/ParticleManager.h"

#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

float roll(int low, int high) {
    return static_cast<float>(effectsRandom().between(low, high));
}

} // namespace

ParticleManager::ParticleManager(std::string_view image) : picture(assets().picture(image)) {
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

void ParticleManager::launch(const Spark& spark) {
    if (sparks.size() < CAPACITY)
        sparks.push_back(spark);
    else
        sparks[iNumParticle++ % CAPACITY] = spark;
}

void ParticleManager::update(Seconds elapsed) {
    const auto step = static_cast<float>(elapsed.count());
    for (Spark& spark : sparks) {
        spark.body.updateMotion(step);
        spark.age += step;
    }
    std::erase_if(sparks, [](const Spark& spark) { return spark.isSpent(); });
}

void ParticleManager::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    const Transform centred{.origin = -picture->size.centre()};
    for (const Spark& spark : sparks) {
        const float decay = spark.decay();
        const float factor = std::lerp(1.0f, spark.finalScale, decay);
        const float turn = spark.body.angle * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(turn) * factor;
        const float sine = std::sin(turn) * factor;
        const Transform placed{{cosine, -sine}, {sine, cosine}, spark.body.position};
        canvas.picture(*picture, toWindow * placed * centred, spark.tint, shownOpacity * (1 - decay));
    }
}

bool ParticleManager::Spark::isSpent() const {
    return lifetime ? age > *lifetime : body.position.y < -20;
}

float ParticleManager::Spark::decay() const {
    return lifetime && *lifetime > 0 ? std::pow(age / *lifetime, 2 * *lifetime) : 0;
}
