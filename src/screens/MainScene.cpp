/*
 * Sets up the home screen and carries a button press through to the next scene. The constructor
 * builds the logo and the mode menu, and LOAD_MAIN_SCREEN decides whether the title comes first. A
 * chosen mode passes takeModePress, then perhaps the question about a saved match, and leaves
 * through fadeMenu. Two flags guard this path: `buttonsEnabled` can be turned on again while the
 * menu stays, whereas `leaving` is final.
 */
#include "screens/MainScene.h"

#include "core/GameApplication.h"
#include "core/PlayerData.h"
#include "host/Host.h"
#include "online/LoginLayer.h"
#include "screens/LoadingScene.h"
#include "screens/OptionsLayer.h"
#include "screens/SelectWorldScene.h"
#include "screens/ShopLayer.h"

#include <algorithm>

namespace {

// Above OVERLAY_Z, so the question lies over the shop and the options.
constexpr int QUIT_QUESTION_Z = 13;

} // namespace

MainScene::MainScene() {
    SoundManager::playMusic(Music::Intro);
    DataCache::setMainScene(this);
    DataCache::END_PLAYER_1_COUNT_WIN = DataCache::END_PLAYER_2_COUNT_WIN = 0;

    addLogo();
    setupModeLayer();
    if (std::exchange(DataCache::LOAD_MAIN_SCREEN, false)) {
        setupTitleLayer();
        after(0s, [this] { showTitleLayer(); });
    } else {
        // Without a title to dismiss, this repeats what activeTitleLayer and hideTitleLayer do:
        // hang the logo, raise it, add the mode layer and start its entrances.
        hangLogoFromTop();
        logo->opacity = 0;
        logo->run(fadeIn(0.3s));
        raiseLogo();
        add(modeLayer);
        showModeLayer();
    }

    // Held by a Ref because it joins the scene only when showOptions adds it. The shop is a child
    // from the start, so a plain pointer is enough.
    optionsLayer = make<OptionsLayer>(OptionsParent::MainMenu, /*withLogin=*/true);
    shopLayer = add(make<ShopLayer>(), OVERLAY_Z);
    loginLayer = make<LoginLayer>();
    loginLayer->position = {};
    delaySearch();
}

// The next menu may have registered itself before this one is destroyed, and its entry must stay.
MainScene::~MainScene() {
    if (DataCache::getMainScene() == this)
        DataCache::setMainScene(nullptr);
}

bool MainScene::takeModePress() {
    // `leaving` is tested as well, since questionInitGame and hideOptions turn buttonsEnabled on
    // again.
    if (!buttonsEnabled || leaving)
        return false;
    buttonsEnabled = false;
    pNewOnlineMatches = nullptr;
    SoundManager::playFX(FX::FORWARD);
    return true;
}

void MainScene::chooseLocalMode(GameMode mode) {
    if (!takeModePress())
        return;
    DataCache::GAME_MODE = mode;
    questionInitGame();
}

void MainScene::questionInitGame() {
    if (!PlayerData::hasSavedMatch())
        return fadeAndInitGame();

    showPopUp(
        {.message = localizedString(STRINGS::SAVED_GAME),
         .first = {.text = localizedString(STRINGS::CONTINUE),
                   .action = [this] { fadeAndLaunchSavedGame(); },
                   .closes = false},
         .second = {.text = localizedString(STRINGS::NEW), .action = [this] { fadeAndInitGame(); }, .closes = false}});
    // The pop-up takes the touches for now; this lets the menu work again if it goes away without
    // a choice.
    buttonsEnabled = true;
}

void MainScene::fadeAndInitGame() {
    // The question's buttons stay live while it fades, and "New" must not discard a match that is being continued.
    if (leaving)
        return;
    PlayerData::removeSaveData();
    fadeMenu(initGame);
}

void MainScene::fadeMenu(Callback openNext) {
    if (std::exchange(leaving, true))
        return;
    for (const Ref<Node>& child : children())
        fadeOutTree(*child);
    // The backdrop is inside the mode layer and has just been told to fade with the rest, so its
    // fade is stopped and its opacity put back.
    modeBackground->stopActions();
    modeBackground->opacity = OPAQUE;
    after(0.25s, std::move(openNext));
}

void MainScene::initGame() {
    replaceScene(SelectWorldScene::scene());
}

void MainScene::launchSaveGame() {
    replaceScene(LoadingScene::scene());
}

void MainScene::showLogin() {
    loginLayer->show(/*fromMainMenu=*/true, nullptr);
}

void MainScene::goToShop() {
    if (!buttonsEnabled)
        return;
    if (DataOnlineCache::isConectedBackend) {
        shopLayer->show();
        SoundManager::playFX(FX::FORWARD);
    } else {
        // The shop needs a connection, so the login comes first and is handed the shop to open
        // afterwards.
        showLogin();
        loginLayer->enableAutoOpenShop(shopLayer);
    }
}

void MainScene::showOptions() {
    if (!buttonsEnabled)
        return;
    SoundManager::playFX(FX::BUTTON);
    buttonsEnabled = false;
    add(optionsLayer, OVERLAY_Z)->show();
}

void MainScene::rate() {
    host().OpenUrl(GameApplication::get().settings.storePageUrl());
}

void MainScene::openFree() {
    host().showVideo();
}

// The key closes an open shop before it asks about quitting. `quitAsked` prevents a second
// question on top of the first, and only "NO" resets it, which is why the pop-up has no close
// button.
void MainScene::onBackKey() {
    if (shopLayer->shopOpened) {
        shopLayer->close();
        shopLayer->setShopOpenedFalse();
        return;
    }
    if (std::exchange(quitAsked, true))
        return;

    showPopUp({.message = "Salir?",
               .hasCloseButton = false,
               .first = {"YES", exitGame},
               .second = {"NO", [this] { enableKeypad(); }}},
              QUIT_QUESTION_Z);
}

/// The newest pop-up takes the touches, so it must not lie hidden under an older one.
void MainScene::showPopUp(PopUpLayer::Content content, int z) {
    // With the quit question showing at 13, a notice that asks for 5 is raised to 13 as well. The
    // list is not empty here, because the constructor has added the logo.
    add(make<PopUpLayer>(std::move(content)), std::max(z, children().back()->z()));
}
