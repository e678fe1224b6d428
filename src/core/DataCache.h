#pragma once

#include "core/Types.h"
#include "engine/Actions.h"
#include "engine/Language.h"

#include <memory>
#include <string>

class ChatLayer;
class EndScene;
class GameScene;
class MainScene;
class PlayerData;
class RankData;
class ShopLayer;

/// The registry through which screens find each other, and the game's global settings.
class DataCache {
public:
    /// The first call gives every setting its default, and reads the window's size from the engine.
    static DataCache& sharedDataCache();
    /// Forgets the registry; the next call of sharedDataCache starts afresh.
    static void shutDown();

    // A slot holds a live object or nothing: an object that goes clears its slot if it is still the one in it.
    static void setGameScene(GameScene* scene); ///< Also forgets which online match was awaited.
    static GameScene* getGameScene() { return sharedDataCache().gameScene; }
    static void setMainScene(MainScene* scene) { sharedDataCache().mainScene = scene; }
    static MainScene* getMainScene() { return sharedDataCache().mainScene; }
    static void setEndScene(EndScene* scene) { sharedDataCache().endScene = scene; }
    static EndScene* getEndScene() { return sharedDataCache().endScene; }
    static void setChatLayer(ChatLayer* layer) { sharedDataCache().chatLayer = layer; }
    static ChatLayer* getChatLayer() { return sharedDataCache().chatLayer; }
    static void setShopLayer(ShopLayer* layer) { sharedDataCache().shopLayer = layer; }
    static ShopLayer* getShopLayer() { return sharedDataCache().shopLayer; }

    // These two belong to no screen, so the registry keeps them.
    static void setPlayerData(std::shared_ptr<PlayerData> data) { sharedDataCache().playerData = std::move(data); }
    static PlayerData* getPlayerData() { return sharedDataCache().playerData.get(); }
    static void setRankData(std::shared_ptr<RankData> data) { sharedDataCache().rankData = std::move(data); }
    static RankData* getRankData() { return sharedDataCache().rankData.get(); }

    // The device
    static inline float WIN_WIDTH;
    static inline float WIN_HEIGHT;
    static inline float WIN_WIDTH_CENTER;
    static inline float WIN_HEIGHT_CENTER;
    static inline DeviceClass DEVICE;
    static inline engine::Language LANGUAGE;

    // The next or running match
    static inline GameMode GAME_MODE;
    static inline Difficulty GAME_DIF;
    static inline World WORLD;
    static inline bool PU_BOARD;    ///< Power-ups lie hidden on the board.
    static inline bool BOARD_LINES; ///< Action mode: a new board starts with random lines.
    static inline Loadouts PLAYER_POWER_UP;
    static inline CHARACTER PLAYER_1_SELECTED;
    static inline CHARACTER PLAYER_2_SELECTED;
    static inline engine::Seconds DELAY_LAUNCH; ///< The wait before a turn change and before the CPU's move.
    static inline bool B_INIT_ANIM_GAMESCENE;   ///< The match screen plays its opening animations.
    static inline bool SHOW_TUTORIAL;

    // The last result. Online, "player 1" and "the winner" stand for this device's player.
    static inline bool END_PLAYER_1_WIN;
    static inline int END_PLAYER_1_COUNT_WIN;
    static inline int END_PLAYER_2_COUNT_WIN;
    static inline int SCORE_PLAYER_WIN;

    // The way through the screens
    static inline bool RELOAD;           ///< The loader runs again after a change of language.
    static inline bool END_LOADER;       ///< The loader has finished.
    static inline bool FINISH_INTRO;     ///< The title's Play was pressed.
    static inline bool LOAD_MAIN_SCREEN; ///< The next main menu opens on its title.
    static inline bool CHALLENGE_SCENE_FROM_LEFT;
    static inline int XTouchCell; ///< Where the last tap on a list's row ended.

    // What has been bought
    static inline bool WORLD_ANCIENT_EMPIRE;
    static inline bool WORLD_GALAXY_COLONY;
    static inline bool WORLD_GREEN_PLAINS;
    static inline bool WORLD_OUTHER_SPACE;
    static inline bool WORLD_DESERT;
    static inline bool CHARACTER_CUTE_GIRL;
    static inline bool CHARACTER_PIRATE_GIRL;
    static inline bool CHARACTER_KID;

    static inline std::string fbuid; ///< The player's Facebook id.

private:
    static void setDefaults();

    GameScene* gameScene = nullptr;
    MainScene* mainScene = nullptr;
    EndScene* endScene = nullptr;
    ChatLayer* chatLayer = nullptr;
    ShopLayer* shopLayer = nullptr;
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<RankData> rankData;
};
