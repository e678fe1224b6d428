#pragma once

#include "screens/widgets/Coins.h"

/// A heap of coins beside a number.
class CoinCounter : public Sprite {
public:
    CoinCounter();

    Label& number() const { return *digits; }
    /// The sparkle waits, unseen, to be started.
    Sparkle* addSparkle(Sparkle::Timing timing) { return add(coinCounterSparkle(timing), 3); }
    /// Lets one star flare up near the number.
    void updateScoreParticles();

private:
    Label* digits;
};
