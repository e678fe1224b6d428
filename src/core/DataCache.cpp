/*
 * Creates the registry on first use and gives the global settings their defaults at that moment.
 * The settings are static members, so they live outside the instance: shutDown drops the screen
 * pointers and the shared data, while the settings keep their values until the next
 * sharedDataCache call resets them.
 */
#include "core/DataCache.h"

#include "core/Catalog.h"
#include "core/DataOnlineCache.h"
#include "engine/Engine.h"

#include <optional>

namespace {
std::optional<DataCache> instance;
}

DataCache& DataCache::sharedDataCache() {
    if (!instance) {
        instance.emplace();
        setDefaults();
    }
    return *instance;
}

void DataCache::shutDown() {
    instance.reset();
}

void DataCache::setGameScene(GameScene* scene) {
    sharedDataCache().gameScene = scene;
    DataOnlineCache::idOnlineBackendWaitingTurn.clear();
}

void DataCache::setDefaults() {
    // The engine must already have its design size here, which is why GameApplication::startUp
    // sets it first.
    WIN_WIDTH = engine::windowSize().width;
    WIN_HEIGHT = engine::windowSize().height;
    WIN_WIDTH_CENTER = WIN_WIDTH / 2;
    WIN_HEIGHT_CENTER = WIN_HEIGHT / 2;
    DEVICE = DeviceClass::Unknown;
    LANGUAGE = engine::Language::English;

    GAME_MODE = GameMode::None;
    GAME_DIF = Difficulty::Hard;
    WORLD = World::Village;
    PU_BOARD = BOARD_LINES = true;
    PLAYER_POWER_UP = {};
    PLAYER_1_SELECTED = CHARACTER::SPACEMAN;
    PLAYER_2_SELECTED = CHARACTER::EXPLORER_GIRL;
    DELAY_LAUNCH = engine::Seconds(0.25);
    B_INIT_ANIM_GAMESCENE = SHOW_TUTORIAL = true;

    END_PLAYER_1_WIN = true;
    END_PLAYER_1_COUNT_WIN = END_PLAYER_2_COUNT_WIN = SCORE_PLAYER_WIN = 0;

    RELOAD = END_LOADER = FINISH_INTRO = false;
    LOAD_MAIN_SCREEN = CHALLENGE_SCENE_FROM_LEFT = true;
    XTouchCell = 0;

    // Goes through the flags that CHARACTERS and WORLDS point at, so only the free entries are
    // playable until purchases are filled in again.
    for (const Unlock& unlock : UNLOCKS)
        *unlock.owned = false;
    fbuid.clear();
}
