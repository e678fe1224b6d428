/*
 * Lets the player choose the world of a match, switch hidden power-ups and step the CPU's
 * difficulty, then moves on to the choice of players. Arrows and swipes both end in turnPage,
 * which sends the old picture off, stores the new world in currentWorld and DataCache::WORLD
 * together, and brings its picture in. buttonsEnabled keeps these steps apart: a page turn lowers
 * it for half a second, while play and main lower it for good. Locks are worked out again on every
 * update, so a world that becomes playable loses its lock without any message from the store.
 */
#include "screens/SelectWorldScene.h"

#include "core/Catalog.h"
#include "online/PlayerOnlineScene.h"
#include "screens/MainScene.h"
#include "screens/SelectPlayerScene.h"
#include "screens/ShopLayer.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/MatchOptions.h"

namespace {

/// The picture rests this far right of the window's centre.
constexpr float PICTURE_SHIFT = 2.5f;

/// Slides a panel in from beyond the left edge, to the middle of the window.
void enterFromLeft(Node& panel, float y, Seconds wait = 0s) {
    // With the right edge as anchor, x = -20 leaves the whole panel 20 outside the window. The
    // anchor comes first because centredPosition depends on it.
    panel.anchor = Anchor::RIGHT;
    panel.position = {-20, y};
    // The bounce time includes the wait: a panel that waits 0.3s bounces at 0.75s.
    slideAndBounce(panel, {.to = centredPosition(panel), .wait = wait, .bounceAt = wait + 0.45s});
}

const std::string& worldName(World world) {
    return localizedString(infoOf(world).name);
}

} // namespace

SelectWorldScene::SelectWorldScene()
    // A restored match may have left a world that doesn't exist.
    : currentWorld(DataCache::WORLD = cycled(DataCache::WORLD, 0, WORLD_COUNT)) {
    addMenuBackground(*this);
    buildPictures();
    buildNamePlate();
    // Must follow buildNamePlate, whose plate gives this one its height on the screen.
    buildItemsToggle();
    buildBottomBar();
    shop = add(make<ShopLayer>(), 10000);
    listenForTouches();
    startUpdates();
}

void SelectWorldScene::buildPictures() {
    const float y = DataCache::WIN_HEIGHT_CENTER + 80;
    for (int i = 0; i < WORLD_COUNT; ++i) {
        pictures[i] = add(sprite(infoOf(static_cast<World>(i)).preview),
                          {.at = Vec2{0, y}, .anchor = Anchor::RIGHT, .hidden = true, .z = 1});
        // The lock is a child of its picture, so it slides and hides with it.
        locks[i] = pictures[i]->add(sprite("Locker.png"), {.at = pictures[i]->centre(), .z = 2});
    }
    updateLocked();
    currentPicture().visible = true;
    // Only the current picture slides in; the others stay hidden until a page turn calls for them.
    slideAndBounce(currentPicture(), {.to = centredPosition(currentPicture()) + Vec2{PICTURE_SHIFT, 0}});

    ribbon = add(sprite("LazoEscenario.png"), 2);
    ribbon->add(sprite("CartelBackground.png"), {.at = ribbon->centre()});
    enterFromLeft(*ribbon, y);
}

void SelectWorldScene::buildNamePlate() {
    namePlate = add(sprite("ContenedorEscenario.png"));
    name = addCaption(*namePlate, {worldName(currentWorld), {.scale = 0.55, .color = {122, 115, 89}, .fit = {156}}});
    arrows = {addButton(*namePlate, scaleButton("FlechaIzquierda.png", [this] { left(); })),
              addButton(*namePlate, scaleButton("FlechaDerecha.png", [this] { right(); }))};
    // Puts the arrows' outer edges on the plate's edges. For a plate 300 wide and an arrow 40
    // wide, reach is 130, and a centred arrow then ends at 150, half the plate.
    const float reach = (namePlate->width() - arrows[0]->width()) / 2;
    arrows[0]->position = fromCentre(*namePlate, -reach);
    arrows[1]->position = fromCentre(*namePlate, reach);
    enterFromLeft(*namePlate, DataCache::WIN_HEIGHT_CENTER - 80, 0.3s);
}

void SelectWorldScene::buildItemsToggle() {
    const Ref<Sprite> plate = sprite("ContenedorItems.png");
    const Vec2 rightEnd{plate->width(), plate->height() / 2};
    itemsEnabled = plate->add(make<SettingTick>(DataCache::PU_BOARD), {.at = rightEnd - Vec2{32, 0}});
    plate->add(label(localizedString(STRINGS::ENABLE_HIDDEN_POWER_UPS), {.scale = 0.55, .wrap = 180, .fit = {180, 38}}),
               {.at = rightEnd - Vec2{70, 0}, .anchor = Anchor::RIGHT});
    itemsToggle = addButton(*this, scaleButton(plate, [this] { toggleItems(); }));
    // The name plate is still sliding here, but only sideways, so its y is already final.
    enterFromLeft(*itemsToggle, namePlate->position.y - namePlate->height() - 10, 0.4s);
}

void SelectWorldScene::buildBottomBar() {
    using Button = BottomBar::Button;
    // changeDifficulty tests the same mode when the middle button is tapped; the caption and the
    // action must keep agreeing.
    const bool online = DataCache::GAME_MODE == GameMode::Online;
    bar = add(make<BottomBar>(
        Button{.icon = "IconoVolver.png", .text = localizedString(STRINGS::MENU), .onTap = [this] { main(); }},
        Button{.text = online ? localizedString(STRINGS::SHOP) : opponentCaption(),
               .onTap = [this] { changeDifficulty(); }},
        Button{.icon = "IconoSiguiente.png", .text = localizedString(STRINGS::NEXT), .onTap = [this] { play(); }}));
    bar->slideInFrom(Edge::Left);
}

void SelectWorldScene::updateLocked() {
    for (int i = 0; i < WORLD_COUNT; ++i)
        locks[i]->visible = !isPlayable(static_cast<World>(i));
}

Sprite& SelectWorldScene::currentPicture() const {
    return *pictures[static_cast<std::size_t>(currentWorld)];
}

bool SelectWorldScene::checkSkin() const {
    return isPlayable(currentWorld);
}

std::vector<Node*> SelectWorldScene::panels() const {
    // The hidden pictures are in the list too, so leaving the screen animates them along with the
    // one on show.
    std::vector<Node*> all{ribbon, namePlate, itemsToggle, bar};
    all.insert(all.end(), pictures.begin(), pictures.end());
    return all;
}

bool SelectWorldScene::onTouchBegan(Vec2 point) {
    // A swipe counts only if it starts on the picture while the buttons are on. The touch is
    // accepted either way.
    if (buttonsEnabled && isTouchInside(point, currentPicture()))
        touchOnWorld.begin(point);
    return true;
}

void SelectWorldScene::onTouchMoved(Vec2 point) {
    if (const int step = buttonsEnabled ? touchOnWorld.follow(point) : 0)
        step > 0 ? right() : left();
}

void SelectWorldScene::turnPage(int step) {
    if (!buttonsEnabled) {
        // The arrows are locked during a page turn, so the screen is leaving: its buttons stay off.
        const Vec2 rest = currentPicture().position;
        // A tap on an arrow now only nudges the picture: 10 to the right and back, 0.4s in all.
        currentPicture().run(sequence(moveTo(0.1s, rest + Vec2{10, 0}, easeIn(0.6f)), moveTo(0.3s, rest, bounceOut())));
        return;
    }
    SoundManager::playFX(FX::BUTTON);
    lockArrows();
    buttonsEnabled = false;
    // Half a second covers the old picture's exit (0.3s) but not the new one's entry (0.8s), so
    // the next turn may catch a picture still moving; worldActionsRunning tells sendPictureAway
    // so. play and main can't start while the flag is down, so this timer never switches the
    // buttons back on for a screen that is leaving.
    after(0.5s, [this] {
        setButtonsEnabledOn();
        unLockArrows();
    });
    // Both helpers work on currentPicture, so the old one must be sent off before currentWorld
    // changes and the new one fetched after.
    sendPictureAway(step);
    DataCache::WORLD = currentWorld = cycled(currentWorld, step, WORLD_COUNT);
    bringPictureIn(step);
    // The text changes between the fades, while the label can't be seen.
    name->run(sequence(fadeOut(0.15s), call([this] { updateLabelScenario(); }), fadeIn(0.3s)));
}

void SelectWorldScene::updateLabelScenario() {
    name->setText(worldName(currentWorld));
}

void SelectWorldScene::sendPictureAway(int step) {
    Sprite& picture = currentPicture();
    picture.stopActions();
    float clearance = 20;
    // A resting picture is anchored at its leading edge, so its width is added to the way out: 300
    // wide in a window of 480, its right edge goes to 800 and its left edge to 500, 20 past the
    // window. One still arriving keeps its anchor and place, since centring it would make it jump.
    if (!worldActionsRunning) {
        picture.anchor = step > 0 ? Anchor::RIGHT : Anchor::LEFT;
        picture.position = centredPosition(picture);
        clearance += picture.width();
    }
    const Vec2 gone{step > 0 ? DataCache::WIN_WIDTH + clearance : -clearance, picture.position.y};
    // It first draws back 20 against the direction of travel, then shoots out and hides.
    picture.run(sequence(moveBy(0.15s, {-20 * step, 0}, easeIn(0.6f)), moveTo(0.15s, gone, easeOut(0.3f)), hideSelf()));
}

void SelectWorldScene::bringPictureIn(int step) {
    Sprite& picture = currentPicture();
    picture.stopActions();
    // Starts 20 outside the window on the side opposite the exit. Only x is set; y stays as
    // buildPictures left it.
    picture.anchor = step > 0 ? Anchor::RIGHT : Anchor::LEFT;
    picture.position.x = step > 0 ? -20 : DataCache::WIN_WIDTH + 20;
    picture.visible = true;
    worldActionsRunning = true;
    slideAndBounce(picture, {.to = centredPosition(picture) + Vec2{PICTURE_SHIFT, 0},
                             .time = 0.8s,
                             .easing = elasticInOut(0.7f),
                             .bounceAt = 0.5s,
                             .onBounced = [this] { setWorldActionsRunningOff(); }});
}

void SelectWorldScene::lockArrows() {
    arrows[0]->enabled = arrows[1]->enabled = false;
}

void SelectWorldScene::unLockArrows() {
    arrows[0]->enabled = arrows[1]->enabled = true;
}

// SelectPlayerScene reads PU_BOARD as it is built, to fix how many kinds its roulettes leave out,
// so the choice has to be made before play moves on.
void SelectWorldScene::toggleItems() {
    if (buttonsEnabled)
        itemsEnabled->toggle([this] { itemsOn(); }, [this] { itemsOff(); });
}

void SelectWorldScene::itemsOn() {
    itemsEnabled->set(true);
}

void SelectWorldScene::itemsOff() {
    itemsEnabled->set(false);
}

void SelectWorldScene::changeDifficulty() {
    if (DataCache::GAME_MODE == GameMode::Online)
        shop->offer(*this, [this] { shop->show(); });
    else
        stepDifficulty(bar->caption(BottomBar::MIDDLE));
}

void SelectWorldScene::play() {
    // A locked world leads to its own page in the store and leaves buttonsEnabled alone, so the
    // player can go on choosing afterwards.
    if (!checkSkin()) {
        // exchange lets only the first tap through and also turns away a tap during a page turn.
        shop->offer(*this, [this] { shop->viewSkins(infoOf(currentWorld).storeIndex); });
    } else if (std::exchange(buttonsEnabled, false)) {
        SoundManager::playFX(FX::FORWARD);
        for (Node* panel : panels())
            slideOut(*panel, Edge::Left);
        const bool local = DataCache::GAME_MODE == GameMode::Cpu || DataCache::GAME_MODE == GameMode::Local;
        after(SLIDE_OUT_TIME, local ? &goToSelectPlayer : &goToSelectPlayerOnline);
    }
}

void SelectWorldScene::main() {
    // Back key and menu button both come here; the second of two quick calls finds the flag down
    // and does nothing.
    if (!std::exchange(buttonsEnabled, false))
        return;
    // The bar's own slide goes on: only what it holds fades.
    for (Node* panel : panels())
        if (panel != bar)
            fadeOutTree(*panel);
    for (const Ref<Node>& part : bar->children())
        fadeOutTree(*part);
    after(0.25s, [this] { goToMain(); });
}

void SelectWorldScene::goToMain() {
    // The sound comes with the change of scene, 0.25s after the tap, once the fades have had their
    // time.
    SoundManager::playFX(FX::BACK);
    DataCache::LOAD_MAIN_SCREEN = false;
    replaceScene(MainScene::scene());
}

void SelectWorldScene::goToSelectPlayer() {
    replaceScene(SelectPlayerScene::scene());
}

void SelectWorldScene::goToSelectPlayerOnline() {
    replaceScene(PlayerOnlineScene::scene());
}
