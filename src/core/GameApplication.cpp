/*
 * Brings the game up and down: it picks the artwork for the screen, starts the backend, fills the
 * shared state and opens the loader. Later it pauses and resumes the sound, and leaves a
 * short-lived marker in the scene by which hasJustResumed recognises a return to the foreground.
 */
#include "core/GameApplication.h"

#include "backend/BackendSDK.h"
#include "backend/BackendSDKFacebook.h"
#include "core/Game.h"
#include "engine/Assets.h"
#include "online/ProfileChanges.h"
#include "screens/Loader.h"

#include <cstdlib>

namespace {

struct Resources {
    DeviceClass device;
    Size design;
    std::string_view folder;
    float contentScale;
};

constexpr Resources SMALL{DeviceClass::Small, {320, 480}, "iphone", 1};
constexpr Resources LARGE{DeviceClass::Large, {384, 512}, "iphonehd", 2};

/// The board with its outer dots. A frame too tall to show this much gets bars.
constexpr float ESSENTIAL_WIDTH = 288;

constexpr int FOREGROUND_MARKER_TAG = 123456;

GameApplication* instance = nullptr;

std::string environment(const char* name) {
    // getenv gives null for an unset variable, from which no std::string may be built.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

GameSettings GameSettings::fromEnvironment() {
    // apiVersion and packageName are not named, so they keep the defaults of GameSettings.
    return {.apiKey = environment("QUADRELLO_API_KEY"),
            .apiSecret = environment("QUADRELLO_API_SECRET"),
            .apiServerUrl = environment("QUADRELLO_API_URL"),
            .facebookAppId = environment("QUADRELLO_FACEBOOK_APP_ID")};
}

GameApplication::GameApplication(GameSettings settings) : settings(std::move(settings)) {
    instance = this;
}

GameApplication::~GameApplication() {
    BackendSDK::shutDown();
    DataCache::shutDown();
    DataOnlineCache::shutDown();
    SoundManager::shutDown();
    instance = nullptr;
}

// Valid only while a GameApplication exists, as the pointer is null before and after.
GameApplication& GameApplication::get() {
    return *instance;
}

bool GameApplication::startUp() {
    // A frame 320 wide still gets the small set, one of 321 the large.
    const Resources& resources = Engine::get().viewport().frame.width <= SMALL.design.width ? SMALL : LARGE;
    // Only the width is essential: any height will do, as cropping it is the policy's business.
    Engine::get().setDesignSize(resources.design, {ESSENTIAL_WIDTH, 1});
    assets().useFolder(resources.folder, resources.contentScale);
    initializeBackend();
    ProfileChanges::beginRun();

    // This call resets DEVICE to Unknown, so the device class can only be stored after it.
    DataCache::sharedDataCache();
    DataOnlineCache::sharedDataOnlineCache();
    DataCache::DEVICE = resources.device;
    replaceScene(Loader::scene());
    return true;
}

void GameApplication::initializeBackend() {
    const TOptions options{.pushEnabled = true};
    BackendSDK::initializeWithOptions(settings.apiKey, settings.apiSecret, settings.apiServerUrl, settings.apiVersion,
                                      &options);
    BackendSDKFacebook::sharedFacebook().init(settings.facebookAppId, "");
    BackendSDKPush::setDidReceiveRemoteNotificationCallback(this);
}

void GameApplication::enterBackground() {
    if (SoundManager::getIsEnable())
        audio().pause();
}

void GameApplication::enterForeground() {
    if (SoundManager::getIsEnable())
        audio().resume();
    // Until the loader has finished no marker is set, and hasJustResumed stays false.
    if (!DataCache::END_LOADER)
        return;
    Sprite* marker = Engine::get().upcomingScene()->add(sprite("Empty.png"), -10000);
    marker->tag = FOREGROUND_MARKER_TAG;
    marker->run(sequence(delay(0.7s), removeSelf()));
}

// The marker belongs to one scene, so a change to another scene ends the effect before the 0.7 s
// are over.
bool GameApplication::hasJustResumed() {
    const Scene* scene = Engine::get().upcomingScene();
    return scene && scene->childWithTag(FOREGROUND_MARKER_TAG);
}
