/*
 * Fades the logo in, then prepares the game in timed steps and hands over to the intro scene. The
 * constructor schedules initResources after one second, and that schedules launchGame 0.1 s later.
 * The order counts: the choice of sheets reads the language, and the automatic login reads the
 * player data. The results go to DataCache and the other shared services, not to members, so they
 * outlast this scene.
 */
#include "screens/Loader.h"

#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "core/Localization.h"
#include "core/PlayerData.h"
#include "engine/Assets.h"
#include "engine/KeyValueStore.h"
#include "host/Host.h"
#include "online/LoginLayer.h"
#include "screens/IntroScene.h"

namespace {

Language chosenLanguage() {
    constexpr int NOT_CHOSEN = -1;
    // The enum's value is what is stored, so renumbering Language would change the choice of
    // players who have made one, and -1 must stay outside the enum.
    const int stored = store().getInt(Loader::LANGUAGE_KEY, NOT_CHOSEN);
    return stored == NOT_CHOSEN ? platform().language() : static_cast<Language>(stored);
}

/// Once per process: a reload after a change of language keeps the coins won while logged out, which only memory holds.
void loadPlayerData() {
    if (DataCache::getPlayerData())
        return;
    if (PlayerData::existData())
        return DataCache::setPlayerData(std::make_shared<PlayerData>(PlayerData::recoverData()));

    // Nothing to recover: the player starts with default data, and the emptied credentials are
    // written out before launchGame calls recoverOnlineSettings.
    DataCache::setPlayerData(std::make_shared<PlayerData>());
    DataOnlineCache::Online_Mail.clear();
    DataOnlineCache::Online_Pass.clear();
    PlayerData::saveOnlineSettings();
}

/// The replies outlive the loader, so they go to the login chain and not to it.
void logInAutomatically() {
    switch (DataCache::getPlayerData()->getAutoLogin()) {
    case PlayerData::MAIL_LOGIN: return BackendSDKUser::loginUserWithSessionToken(LoginLayer::onLogin);
    case PlayerData::FACEBOOK_LOGIN: return LoginLayer::openFacebookSession();
    default: return;
    }
}

} // namespace

Loader::Loader() {
    add(make<ColorLayer>(WHITE, 0))->run(sequence(delay(0.2s), fadeIn(0.3s)));
    add(sprite("VantrellLogo.png"), {.at = fromCentre(0, -60), .opacity = 0})
        ->run(sequence(delay(0.6s), together(fadeIn(0.3s), moveTo(0.4s, fromCentre(), easeIn(0.2f)))));

    DataCache::setShopLayer(nullptr);
    after(1s, [this] { initResources(); });
}

void Loader::initResources() {
    DataCache::LANGUAGE = chosenLanguage();
    Localization::get().setLanguage(DataCache::LANGUAGE);

    audio().setVolumes(1, 1);
    if (!DataCache::RELOAD)
        SoundManager::preloadSound();

    assets().loadSheets(
        {"Spritesheet01.plist", "Spritesheet02.plist", "Spritesheet03.plist",
         DataCache::LANGUAGE == Language::Spanish ? "Spritesheet04_es.plist" : "Spritesheet04_en.plist"});
    // Emptied first because a change of language comes through here again in the same process, and
    // loadItems then registers the whole table anew.
    assets().clearAnimations();
    loadItems();

    loadPlayerData();
    SoundManager::setFirstIsEnable(DataCache::getPlayerData()->getSoundEnable());
    after(0.1s, [this] { launchGame(); });
}

void Loader::launchGame() {
    DataCache::END_LOADER = true;
    PlayerData::recoverOnlineSettings();
    if (host().isOnline())
        logInAutomatically();
    loadPurchases();

    DataCache::GAME_MODE = GameMode::Local;
    // The next MainScene takes this flag and clears it, so the title shows once per loading and
    // later menus open straight on the modes.
    DataCache::LOAD_MAIN_SCREEN = true;
    replaceScene(IntroScene::scene(), SCENE_FADE);
}

void Loader::loadPurchases() {
    for (const Unlock& unlock : UNLOCKS)
        *unlock.owned = store().getBool(unlock.key);
}
