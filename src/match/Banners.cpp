/*
 * Builds the banners of the match as sprites that play one sequence of actions and then remove
 * themselves. Most go through `cartelAnimation`, which waits, pops the picture in and bursts it;
 * the bonus and the count-down put together their own timing. Sounds start at the call and do not
 * wait for the picture.
 */
#include "match/Banners.h"

#include "screens/widgets/Motion.h"

namespace {

// Starts invisible, so a banner that waits for its turn does not show; its sequence has to fade it
// in.
Sprite* addBanner(Node& screen, std::string_view frame, float scale, int z = MatchZ::BANNERS) {
    return screen.add(sprite(frame), {.at = fromCentre(), .scale = scale, .opacity = 0, .z = z});
}

// Takes 0.65 s: a quick fade to nine tenths of the size, then slow growth to full size.
Action popIn() {
    return sequence(together(fadeIn(0.15s), scaleTo(0.15s, 0.9, easeOut(0.3f))), scaleTo(0.5s, 1));
}

Action burst() {
    return sequence(together(fadeOut(0.1s), scaleTo(0.1s, 2.5)), removeSelf());
}

} // namespace

void cartelAnimation(Node& screen, Seconds wait, std::string_view frame, int z) {
    addBanner(screen, frame, 0.5f, z)->run(sequence(delay(wait), popIn(), burst()));
}

void oneMoreAnimation(Node& screen) {
    cartelAnimation(screen, 0s, "CartelMovimientoExtra.png");
}

void perfectAnimation(Node& screen, Seconds wait) {
    SoundManager::playFX(FX::APPLAUSE);
    cartelAnimation(screen, wait, "CartelPerfect.png");
}

void niceAnimation(Node& screen, Seconds wait) {
    SoundManager::playFX(FX::APPLAUSE);
    cartelAnimation(screen, wait, "JugadaNice.png");
}

void badAnimation(Node& screen, Seconds wait) {
    SoundManager::playFX(FX::BOOING);
    cartelAnimation(screen, wait, "CartelBad.png");
}

// Three parts run side by side: the shade is gone after 1.1 s, the picture after 1.15 s and the
// number after 1.5 s.
void bonusAnimation(Node& screen, int points) {
    SoundManager::playFX(FX::APPLAUSE);
    screen.add(make<ColorLayer>(BLACK, 0.0f), MatchZ::BANNERS)
        ->run(sequence(fadeTo(0.1s, 70), delay(0.9s), fadeTo(0.1s, 0), removeSelf()));
    addBanner(screen, "MensajeBonus.png", 0.5f)->run(sequence(popIn(), delay(0.4s), burst()));

    const float y = DataCache::WIN_HEIGHT_CENTER - 50;
    Label* amount = screen.add(label(groupedNumber(points), {.font = "FontBonus.fnt"}),
                               {.at = Vec2{-150, y}, .anchor = Anchor::RIGHT, .z = MatchZ::BANNERS});
    // The label is anchored at its right edge, so half its width is added to centre it: a width of
    // 100 puts that edge 50 past the centre.
    slideAndBounce(*amount, {.to = {DataCache::WIN_WIDTH_CENTER + amount->width() / 2, y}});
    amount->run(sequence(delay(1.4s), moveTo(0.1s, {DataCache::WIN_WIDTH + 150, y}), removeSelf()));
}

void countDownAnimation(Node& screen, Callback onGone) {
    Seconds wait = 0.8s;
    // The digits start at 0.8, 1.5 and 2.2 s and last 0.8 s each, so one fades out while the next
    // fades in. "Start" follows at 2.9 s, and `onGone` runs at 3.65 s.
    for (const char* digit : {"Secuencia3.png", "Secuencia2.png", "Secuencia1.png"}) {
        addBanner(screen, digit, 2.2f)
            ->run(sequence(delay(wait), together(fadeIn(0.15s), scaleTo(0.15s, 1.2, easeOut(0.3f))), scaleTo(0.1s, 1),
                           delay(0.45s), fadeOut(0.1s), removeSelf()));
        wait += 0.7s;
    }
    addBanner(screen, "Start.png", 0.5f)->run(sequence(delay(wait), popIn(), burst(), call(std::move(onGone))));
}
