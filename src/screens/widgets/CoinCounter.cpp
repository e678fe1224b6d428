/*
 * Shows a number on a picture of coins and can throw short-lived stars around it.
 */
#include "screens/widgets/CoinCounter.h"

CoinCounter::CoinCounter()
    : Sprite("MonedasVictoria.png"), digits(add(label("0", {.scale = 0.65, .color = COIN_TEAL, .fit = {100}}),
                                                {.at = fromCentre(*this, 30, -10), .z = 2})) {}

void CoinCounter::updateScoreParticles() {
    const Vec2 offset{engine::random().between(-80, 80), engine::random().between(-20, 20)};
    Sprite* star = add(sprite("EstrellaMonedas.png"), {.at = digits->position + offset, .scale = 0, .z = 1});
    // The star removes itself after 0.2 + 0.4 + 0.6 = 1.2 s, so only the first 0.4 s of the turn
    // below is seen.
    star->run(sequence(scaleTo(0.2s, 1), delay(0.4s), fadeOut(0.6s), removeSelf()));
    star->run(sequence(delay(0.8s), rotateBy(1.2s, 120, easeOut(2.4f))));
}
