/*
 * Runs what the options panel's buttons do, from the drop-in until the panel leaves its parent.
 * Landing sets `buttonsEnabled`, and `takePress` spends it, so one enabling allows one press;
 * `showSound` hands it back because the panel stays open. `closing` is a separate latch for the
 * tutorial, the credits and the login tab, which answer before the panel has landed but not while
 * it leaves. Changing the language or going to another scene replaces the whole scene instead of
 * closing the panel.
 */
#include "screens/OptionsLayer.h"

#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "core/Localization.h"
#include "core/PlayerData.h"
#include "engine/KeyValueStore.h"
#include "match/GameScene.h"
#include "online/LoginLayer.h"
#include "screens/Loader.h"
#include "screens/MainScene.h"
#include "screens/PopUpLayer.h"
#include "screens/TeamLayer.h"
#include "screens/TutorialLayer.h"

#include <algorithm>

void OptionsLayer::show() {
    buttonsEnabled = closing = false;
    frame.dropIn([this] { setButtonsEnabledOn(); });
    // `showLoginState` writes through both captions, and they are null without the login tab. The
    // state is read again here because it may have changed since the last showing.
    if (logInCaption)
        showLoginState(BackendSDKUser::isLoggedIn());
}

bool OptionsLayer::takePress(std::string_view sound) {
    // Reads and clears the flag in one step, so a second tap gets false until
    // `setButtonsEnabledOn` runs again.
    if (!std::exchange(buttonsEnabled, false))
        return false;
    SoundManager::playFX(sound);
    return true;
}

void OptionsLayer::close() {
    if (!takePress(FX::BACK))
        return;
    closing = true;
    frame.leave([this] {
        visible = false;
        closeCallbackScene();
        removeFromParent();
    });
}

void OptionsLayer::closeCallbackScene() {
    if (MainScene* menu = DataCache::getMainScene(); menu && openedFrom == OptionsParent::MainMenu)
        menu->hideOptions();
    if (GameScene* match = DataCache::getGameScene(); match && openedFrom == OptionsParent::Match)
        match->hideOptions();
}

// Opened from a panel that is leaving, the tutorial or the credits would freeze half-way in and block it next time.

void OptionsLayer::tutorial() {
    if (closing)
        return;
    SoundManager::playFX(FX::BUTTON);
    tutorialLayer->enter(0);
}

void OptionsLayer::team() {
    if (closing)
        return;
    SoundManager::playFX(FX::BUTTON);
    teamLayer->enter();
}

void OptionsLayer::loginButton() {
    if (closing)
        return;
    // Goes by what the tab shows, not by what the SDK says at this moment.
    if (!loggedIn) {
        if (MainScene* menu = DataCache::getMainScene())
            menu->showLogin();
        setButtonsEnabledOn(); // The panel makes way even if it has not landed yet.
        return close();
    }

    // The caption flips before the SDK is asked, so a tab that still showed an ended login
    // corrects itself and stops there.
    showLoginState(false);
    if (!BackendSDKUser::isLoggedIn())
        return;
    DataCache::getPlayerData()->setAutoLogin(PlayerData::NO_LOGIN);
    BackendSDKFacebook::sharedFacebook().closeSessionAndClearTokenInformation();
    BackendSDKUser::logoutUser(LoginLayer::onLogout);
}

void OptionsLayer::toggleSound() {
    if (!takePress(FX::BUTTON))
        return;
    if (soundIsOn)
        soundOff();
    else
        soundOn();
    // `showSound` has already changed `soundIsOn`, so this passes on the new state.
    SoundManager::setIsEnable(soundIsOn);
}

void OptionsLayer::soundOn() {
    showSound(true);
    DataCache::getPlayerData()->enableSound();
}

void OptionsLayer::soundOff() {
    showSound(false);
    DataCache::getPlayerData()->disableSound();
}

void OptionsLayer::showSound(bool on) {
    SoundManager::playFX(FX::BUTTON);
    soundIsOn = soundTick->visible = on;
    // Gives back the flag that `toggleSound` took; without it the panel would ignore every later
    // `takePress`, the close button's included.
    setButtonsEnabledOn();
}

void OptionsLayer::askSetLanguage(Language language, Callback setStep) {
    if (!buttonsEnabled || language == DataCache::LANGUAGE)
        return;
    // No second button is given, so YES stands alone and the pop-up's close tab, present by
    // default, is the way to decline.
    const PopUpLayer::Button yes{localizedString(STRINGS::YES), std::move(setStep)};
    parent()->add(
        make<PopUpLayer>(PopUpLayer::Content{.message = localizedString(STRINGS::CHANGE_LANGUAGE), .first = yes}),
        10000);
}

void OptionsLayer::setLanguage(Language language) {
    if (const auto flag = std::ranges::find(flags, language, &Flag::language); flag != flags.end())
        languageMarker->position = flag->item->position;
    DataCache::LANGUAGE = language;
    store().setInt(Loader::LANGUAGE_KEY, static_cast<int>(language));
    store().flush();
    Localization::get().setLanguage(language);
    reloadGame();
}

void OptionsLayer::reloadGame() {
    // Set before `Loader::scene()` is called, so the flag is already up while the loader is being
    // made.
    DataCache::RELOAD = true;
    replaceScene(Loader::scene(), SCENE_FADE);
}

void OptionsLayer::retry() {
    if (!takePress(FX::BACK))
        return;
    drawLoadouts();
    PlayerData::removeSaveData(); // Or a resumed match would only resume again.
    goToRetryGame();
}

void OptionsLayer::abandon() {
    // Only looks at the flag. `close` takes it through `takePress`, and would return at once if it
    // were spent here.
    if (!buttonsEnabled)
        return;
    if (DataOnlineCache::iOnlineMoves == 0)
        return goToMainScene();
    close();
    if (GameScene* match = DataCache::getGameScene())
        match->abandonButton();
}

void OptionsLayer::main() {
    if (!takePress(FX::BACK))
        return;
    if (GameScene* match = DataCache::getGameScene())
        match->saveForExit();
    goToMainScene();
}

void OptionsLayer::goToRetryGame() {
    replaceScene(GameScene::scene(), SCENE_FADE);
}

void OptionsLayer::goToMainScene() {
    replaceScene(MainScene::scene(), SCENE_FADE);
}
