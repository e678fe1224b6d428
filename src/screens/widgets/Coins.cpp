/*
 * Provides the moving coin decorations: a star that keeps twinkling at new points, and a balloon
 * that rises in a loop. Both run on actions that they queue on themselves, so the methods that
 * restart something stop the old actions first.
 */
#include "screens/widgets/Coins.h"

#include "core/Localization.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"

Sparkle::Sparkle(Timing timing, Vec2 around, int reachUp)
    : Sprite("EstrellaMonedas.png"), timing(timing), around(around), reachUp(reachUp) {
    opacity = 0;
}

// Plays one cycle and ends by calling itself, which picks a new random point each time. Stopping
// the actions first keeps a repeated call from running two loops at once.
void Sparkle::start() {
    stopActions();
    scale = 0;
    opacity = OPAQUE;
    position.x = around.x + static_cast<float>(engine::random().between(-10, 10));
    position.y = around.y + static_cast<float>(engine::random().between(-10, reachUp));

    const auto twinkle = [](Seconds hold, Seconds fade) {
        return together(sequence(scaleTo(0.2s, 1), delay(hold), fadeOut(fade)), rotateBy(1.2s, 120, easeOut(2.4f)));
    };
    // Each twinkle lasts 1.2 s. The early star shows first and then rests 0.6 s, while the late
    // one waits 0.8 s before it shows.
    const Action cycle = timing == Timing::Early ? sequence(twinkle(0.3s, 0.7s), delay(0.6s))
                                                 : sequence(delay(0.8s), twinkle(0.4s, 0.6s));
    run(sequence(cycle, call([this] { start(); })));
}

Ref<Sparkle> coinCounterSparkle(Sparkle::Timing timing) {
    return timing == Sparkle::Timing::Early ? make<Sparkle>(timing, Vec2{60, 40}, 20)
                                            : make<Sparkle>(timing, Vec2{50, 25});
}

FreeCoinsBalloon::FreeCoinsBalloon(Callback onTap) {
    Ref<Sprite> balloon = sprite("MonedasGratis.png");
    caption = addCaption(*balloon,
                         {Localization::get().GetFreeCoinsText(), {.scale = 0.4, .wrap = 40, .fit = {44}}, {-5, 15}});
    button = add(scaleButton(balloon, std::move(onTap)));
}

void FreeCoinsBalloon::launch(bool changesSides) {
    // Half the height places the balloon just out of sight at both ends of its rise.
    const float margin = button->height() / 2;
    const auto rise = [margin](float x) {
        return sequence(placeAt({x, -margin}), moveTo(12s, {x, DataCache::WIN_HEIGHT + margin}));
    };
    const float left = DataCache::WIN_WIDTH_CENTER - 120;
    button->stopActions();
    button->position = {left, -margin};
    button->run(pulse({0.9, 1}));
    // Changing sides alternates between 120 left and 120 right of the centre, 12 s for each rise.
    button->run(forever(changesSides ? sequence(rise(left), rise(left + 240)) : rise(left)));
}

void FreeCoinsBalloon::appearAfter(Seconds wait) {
    // Stops actions on the menu and the caption but not on the button, so the balloon keeps rising
    // while it fades.
    for (Node* part : std::array<Node*, 2>{this, caption}) {
        part->stopActions();
        part->opacity = 0;
        part->run(sequence(delay(wait), fadeIn(0.5s)));
    }
}

void FreeCoinsBalloon::fade(float to) {
    for (Node* part : std::array<Node*, 2>{this, caption}) {
        part->stopActions();
        part->run(fadeTo(0.2s, to));
    }
}

void FreeCoinsBalloon::vanish() {
    fade(0);
    // Must come after fade, which stops this node's actions and would drop the removal.
    run(sequence(delay(0.2s), removeSelf()));
}
