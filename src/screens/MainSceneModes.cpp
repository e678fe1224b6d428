// The main menu's mode menu: where each button waits, and how it comes in.

#include "screens/MainScene.h"

#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Coins.h"
#include "screens/widgets/Motion.h"

namespace {

constexpr TextStyle FOOTER_TEXT{.scale = 0.5, .fit = {72}};

} // namespace

// Builds the menu unseen, in a layer that is not yet part of the scene. Each part leaves a
// callback in modeEntrances, and showModeLayer later runs them all at once; their own delays set
// the order in which the parts appear.
void MainScene::setupModeLayer() {
    modeBackground = addMenuBackground(*modeLayer);
    Sprite* board = modeLayer->add(sprite("CartelModos.png"), {.at = fromCentre(0, -35), .opacity = 0, .z = 1});
    // The callbacks hold plain pointers. That works because modeLayer owns the parts and is itself
    // held by the scene for as long as the callbacks are.
    modeEntrances.emplace_back([board] {
        board->scale = {1, 0.8};
        board->run(sequence(delay(0.3s), together(scaleTo(0.6s, 1, bounceOut()), fadeIn(0.3s, easeOut(0.8f)))));
    });

    Node* online = addVersusButton("VS Online", 85, 0.2s, [this] { goToOnlineGame(); });
    addVersusButton("VS Local", 20, 0.4s, [this] { goToLocalGame(); });
    addVersusButton("VS CPU", -45, 0.6s, [this] { goToLocalAIGame(); });
    // A child of the button's picture, so it travels in with the button. It pulses from now on but
    // stays hidden until a search finds something.
    pNewOnlineMatches = online->add(sprite("ChapaNew.png"), {.at = fromCentre(*online, 70, 16), .hidden = true});
    pNewOnlineMatches->run(pulse({0.9, 0.8}));

    addShopButton();
    addOptionsButton();
    addReviewButton();

    balloon = modeLayer->add(make<FreeCoinsBalloon>(openFree), {.hidden = true, .z = 4});
    balloon->launch(/*changesSides=*/true);
    modeEntrances.emplace_back([this] {
        balloon->visible = true;
        balloon->appearAfter(1.5s);
    });
}

/// Gives the button's picture at rest.
Node* MainScene::addVersusButton(std::string text, float aboveCentre, Seconds wait, Callback onTap) {
    // Waits with its right edge 20 left of the window, and stops with that edge half its width
    // past the centre: a button 200 wide ends at centre + 100, which centres it.
    const Ref<ImageMenuItem> button = wideButton(std::move(text), 1, std::move(onTap));
    const Vec2 place = fromCentre(button->width() / 2, aboveCentre);
    MenuItem* item = addModeButton(button, {.at = Vec2{-20, place.y}, .anchor = Anchor::RIGHT});
    modeEntrances.emplace_back([=] {
        // Off the window there is nothing to fade, so the opacity that addModeButton set to 0 is
        // restored in one go.
        item->opacity = OPAQUE;
        slideAndBounce(*item, {.to = place, .wait = wait, .easing = elasticInOut(0.7f), .bounceAt = wait + 0.8s});
    });
    return button->normalImage();
}

void MainScene::addShopButton() {
    Ref<Sprite> face = captioned("BotonTienda.png", {localizedString(STRINGS::SHOP), {.scale = 0.55}, {-22, -2}});
    // Unlike the others it does not travel: it grows from nothing in its final place.
    MenuItem* item = addModeButton(scaleButton(face, [this] { goToShop(); }), {.at = fromCentre(0, -120), .scale = 0});
    modeEntrances.emplace_back([item] {
        item->run(sequence(delay(1.4s), together(fadeIn(0.3s, easeOut(0.8f)), scaleTo(0.5s, 1, bounceOut()))));
    });
}

void MainScene::addOptionsButton() {
    Ref<Sprite> face = sprite("FakeMainButton.png");
    const Sprite* icon = face->add(sprite("BotonOptions.png"), {.at = face->centre()});
    Label* caption = face->add(label(localizedString(STRINGS::OPTIONS), FOOTER_TEXT),
                               {.at = Vec2{1.5 * icon->width() + 10, face->centre().y}, .anchor = Anchor::LEFT});
    addFooterButton(face, *caption, -75, 1s, [this] { showOptions(); });
}

void MainScene::addReviewButton() {
    Ref<Sprite> face = sprite("FakeMainButton.png");
    const Vec2 rightEdge{face->width(), face->centre().y};
    const Sprite* icon = face->add(sprite("IconoValorar.png"), {.at = rightEdge, .anchor = Anchor::RIGHT});
    // Laid out from the right edge inwards: with a face 100 wide and an icon of 30, the caption
    // ends at 100 - 30 - 10 = 60.
    Label* caption = face->add(label(localizedString(STRINGS::REVIEW), FOOTER_TEXT),
                               {.at = rightEdge - Vec2{icon->width() + 10, 0}, .anchor = Anchor::RIGHT});
    addFooterButton(face, *caption, 70, 1.2s, rate);
}

/// It rises from below the window until it stands on the bottom edge.
void MainScene::addFooterButton(Ref<Sprite> face, Label& caption, float besideCentre, Seconds wait, Callback onTap) {
    // With the anchor at the top, a height equal to the face's own puts its lower edge at 0. It
    // must be read before the face is moved into the button below.
    const Vec2 place{fromCentre(besideCentre).x, face->height()};
    MenuItem* item = addModeButton(scaleButton(std::move(face), std::move(onTap)),
                                   {.at = Vec2{place.x, -20}, .anchor = Anchor::TOP});
    // Hidden separately, because the button turns opaque at once while its caption fades in only
    // on arrival.
    caption.opacity = 0;
    // `&caption` refers to the label itself, not to this method's parameter. The label is a child
    // of the face, so it is still there when the entrance runs.
    modeEntrances.emplace_back([=, &caption] {
        const Seconds arrival = wait + 0.4s;
        item->opacity = OPAQUE;
        slideAndBounce(*item, {.to = place,
                               .wait = wait,
                               .time = 0.6s,
                               .easing = elasticInOut(0.7f),
                               .squash = {1, 0.7},
                               .bounceAt = arrival});
        caption.run(sequence(delay(arrival), fadeIn(0.3s)));
    });
}

/// Unseen and disabled until the mode menu has come in.
MenuItem* MainScene::addModeButton(Ref<MenuItem> button, Placement placement) {
    // These values override whatever the caller's placement holds. Depth 2 lies between the board
    // at 1 and the balloon at 4, and the list filled here is what activeModeLayer enables.
    button->enabled = false;
    placement.opacity = 0;
    placement.z = 2;
    return modeButtons.emplace_back(addButton(*modeLayer, std::move(button), placement));
}

// Both callers add modeLayer to the scene first. The 2 s must cover the longest entrance: the shop
// button ends at 1.4 + 0.5 = 1.9 s, and the review caption at 1.2 + 0.4 + 0.3 = 1.9 s. A slower
// entrance needs a longer wait here.
void MainScene::showModeLayer() {
    for (const Callback& enter : modeEntrances)
        enter();
    after(2s, [this] { activeModeLayer(); });
}

void MainScene::showFreeCoins(bool shown) {
    balloon->fade(shown ? OPAQUE : 0);
}

void MainScene::activeModeLayer() {
    for (MenuItem* button : modeButtons)
        button->enabled = true;
}
