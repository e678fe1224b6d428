/*
 * Plays a timed opening, in which the landscape clears and two signs grow, leave and fade, and
 * then swaps in the main menu. The menu is built at the start, so it is ready when the timer
 * fires.
 */
#include "screens/IntroScene.h"

#include "screens/MainScene.h"

IntroScene::IntroScene() {
    SoundManager::playMusic(Music::Intro);
    mainMenu = MainScene::scene();

    addLandscape();
    addSign("CartelVantrell.png", 120, scaleTo(2s, 1));
    addSign("Cartel-Marrow.png", 130, together(scaleTo(1.9s, 1), moveBy(1.9s, {0, 10})));
    // Just after the signs have gone: the longer one takes 0.5 + 2 + 1 + 0.2 + 0.3 = 4.0s. A
    // longer entrance needs a later change.
    after(4.1s, [this] { goToMain(); });
}

/// Two ghosts blur the picture until they fade, while the plants in front draw aside.
void IntroScene::addLandscape() {
    add(sprite("FondoPortada.png"), {.at = fromCentre()});
    for (const float side : {1.f, -1.f}) {
        add(sprite("FondoPortada.png"), {.at = fromCentre(5 * side, 5 * side), .opacity = 50})
            ->run(sequence(delay(0.5s), together(moveTo(2.5s, fromCentre(2 * side, 2 * side)), fadeTo(2.5s, 0))));
    }

    Sprite* plants = add(sprite("Plantas.png"), {.at = fromCentre()});
    plants->run(sequence(delay(0.5s), together(scaleTo(2.5s, 1.4), fadeTo(2.5s, 100))));
    plants->run(sequence(delay(2.5s), fadeTo(0.5s, 0)));
}

void IntroScene::addSign(std::string_view image, float belowCentre, Action entrance) {
    Sprite* sign = add(sprite(image), {.at = fromCentre(0, -belowCentre), .scale = 0.9});
    sign->run(sequence(delay(0.5s), std::move(entrance), delay(1s), moveTo(0.2s, fromCentre(0, -80), easeIn(0.4f)),
                       moveTo(0.3s, {DataCache::WIN_WIDTH_CENTER, -sign->height()}, easeOut(0.6f))));
    // Runs beside the moves above, and its end at 4.0s meets the first sign's last drop.
    sign->run(sequence(delay(3.7s), fadeOut(0.3s)));
}

void IntroScene::goToMain() {
    // Gives the menu away, so this can run only once.
    replaceScene(std::move(mainMenu));
}
