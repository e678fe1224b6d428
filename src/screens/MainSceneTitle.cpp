// The main menu's logo, and the title with its Play button.

#include "screens/MainScene.h"

#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"

namespace {

// Heights relative to the window's centre. The logo's slide and hangLogoFromTop share LOGO_Y, so a
// change moves both and the logo does not jump between them.
constexpr float LOGO_Y = -25;
constexpr float PLAY_Y = -138;

bool isSpanish() {
    return DataCache::LANGUAGE == Language::Spanish;
}

// Growth and fade start together after the wait. The node must have been added with opacity 0, or
// it would show at full strength until then.
void zoomIn(Node& node, Scale from, Seconds wait, Seconds fade) {
    node.scale = from;
    node.run(sequence(delay(wait), together(scaleTo(0.2s, 1, easeOut(0.8f)), fadeIn(fade, easeOut(0.8f)))));
}

} // namespace

void MainScene::addLogo() {
    // Anchored by its left edge 20 past the window's right side, so it is out of sight until
    // showTitleLayer or hangLogoFromTop places it.
    logo = add(sprite("LogoPortada.png"),
               {.at = Vec2{DataCache::WIN_WIDTH + 20, fromCentre(0, LOGO_Y).y}, .anchor = Anchor::LEFT, .z = 3});
    // One round of the shine lasts 1 s of waiting, 21 frames of 40 ms and 5 s of rest: 6.84 s. The
    // animation must have been registered by the loader.
    logo->add(sprite("LogoBrilloPortada01.png"), {.at = logo->centre(), .hidden = true})
        ->run(forever(sequence(delay(1s), showSelf(), animate("LOGO_BRIGHT"), hideSelf(), delay(5s))));
}

/// Its place on the title, but anchored so that it stretches downwards.
void MainScene::hangLogoFromTop() {
    logo->anchor = Anchor::TOP;
    // Half the height makes up for the new anchor: a logo 200 high gets its top at -25 + 100 = 75
    // above the centre, and so keeps its middle at -25.
    logo->position = fromCentre(0, LOGO_Y + logo->height() / 2);
}

// Two actions run side by side. The move ends after 0.5 s and then calls onRaised, while the
// stretch needs 0.4 + 0.3 = 0.7 s, so the next step begins as the logo is still settling.
void MainScene::raiseLogo(Callback onRaised) {
    logo->run(
        sequence(moveTo(0.5s, fromCentre(0, isSpanish() ? 235 : 275), elasticInOut(0.7f)), call(std::move(onRaised))));
    logo->run(sequence(scaleTo(0.4s, {1, 1.3}, elasticIn(0.4f)), scaleTo(0.3s, 1, bounceOut())));
}

void MainScene::setupTitleLayer() {
    titleLayer = add(make<Layer>(), 1);
    titleLayer->add(sprite("FondoPortada.png"), {.at = fromCentre()});
    titleCharacters = titleLayer->add(sprite("PersonajesPortada.png"), {.at = fromCentre(0, 70), .opacity = 0, .z = 1});
    if (!isSpanish())
        titleLayer->add(sprite("LogoPortadaBase.png"), {.at = fromCentre(0, LOGO_Y), .opacity = 0, .z = 2})
            ->run(fadeIn(0.5s));
    titlePieces = titleLayer->add(sprite("PiezasPortada.png"), {.at = fromCentre(45, 82), .opacity = 0, .z = 3});
    titlePanel = titleLayer->add(sprite("CartelPortada.png"), {.at = fromCentre(0, -135), .opacity = 0, .z = 4});

    // Enabled from the start, unlike the mode buttons; hideTitleLayer deals with a press that
    // comes too soon.
    playItem = addButton(*titleLayer,
                         twoImageButton("BotonPlanoReposoFliped.png", "BotonPlanoPulsadoFliped.png",
                                        {.text = localizedString(STRINGS::PLAY), .offset = {0, -6}}, -4,
                                        [this] { hideTitleLayer(); }),
                         {.at = Vec2{-20, fromCentre(0, PLAY_Y).y}, .anchor = Anchor::RIGHT, .opacity = 0, .z = 4});
}

void MainScene::showTitleLayer() {
    slideAndBounce(*logo, {.to = fromCentre(-logo->width() / 2, LOGO_Y)});
    zoomIn(*titleCharacters, 0.8, 0.4s, 0.4s);
    zoomIn(*titlePieces, 1.2, 0.4s, 0.4s);
    zoomIn(*titlePanel, 0.8, 0.3s, 0.3s);
    playItem->opacity = OPAQUE;
    slideAndBounce(*playItem, {.to = fromCentre(playItem->width() / 2, PLAY_Y), .wait = 0.2s, .bounceAt = 0.65s});
    // Later than the zooms, the last of which end at 0.4 + 0.4 = 0.8 s, and than the Play button's
    // bounce, which starts at 0.65 s.
    after(1.2s, [this] { activeTitleLayer(); });
}

void MainScene::activeTitleLayer() {
    // Whatever still moves the logo must end before its anchor and position change, or it would go
    // on towards the old place.
    logo->stopActions();
    hangLogoFromTop();
    titleReady = true;
    if (playPressedEarly)
        hideTitleLayer();
}

void MainScene::hideTitleLayer() {
    // A press during the entrance is remembered, not lost: activeTitleLayer calls this method
    // again once the title is ready.
    if (!titleReady) {
        playPressedEarly = true;
        return;
    }
    playItem->enabled = false;
    DataCache::FINISH_INTRO = true;
    SoundManager::playFX(FX::PLAY);
    // Added before the title fades, so the menu's backdrop is already there to show through it.
    add(modeLayer);

    fadeOutTree(*titleLayer, /*stopFirst=*/false);
    titleLayer->run(sequence(delay(0.5s), removeSelf()));
    // The modes start to come in when the logo has risen, after 0.5 s, just as the faded title
    // removes itself.
    raiseLogo([this] { showModeLayer(); });
}
