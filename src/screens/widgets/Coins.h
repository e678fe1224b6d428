#pragma once

#include "core/Game.h"

/// A star that twinkles for ever at random points of a heap of coins.
class Sparkle : public Sprite {
public:
    /// Two sparkles on one heap take turns: the early one opens its cycle, the late one closes it.
    enum class Timing { Early, Late };

    /// Each twinkle lies within 10 points of `around`, but up to `reachUp` above it. Unseen until started.
    Sparkle(Timing timing, Vec2 around, int reachUp = 10);

    /// Starts the loop, or starts it again.
    void start();

private:
    Timing timing;
    Vec2 around;
    int reachUp;
};

/// The early and the late sparkle of the picture "MonedasVictoria.png"; add them at z 3.
Ref<Sparkle> coinCounterSparkle(Sparkle::Timing timing);

inline constexpr Color COIN_TEAL{91, 173, 170};

/// The balloon that asks the host for a rewarded video.
class FreeCoinsBalloon : public Menu {
public:
    explicit FreeCoinsBalloon(Callback onTap);

    /// Floats up the screen for ever, from below its edge: on the left, or on the left and the right in turn.
    void launch(bool changesSides);
    /// Hides the balloon, and fades it in over 0.5 s after a wait.
    void appearAfter(Seconds wait);
    /// Fades to an opacity in 0.2 s.
    void fade(float to);
    /// Fades out in 0.2 s and removes itself.
    void vanish();

private:
    MenuItem* button;
    Label* caption;
};
