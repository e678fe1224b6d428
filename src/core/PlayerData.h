#pragma once

#include "core/Records.h"

#include <optional>
#include <string>

class GameScene;
class Player;

/// What survives a restart: the system settings, and one saved match for each game mode.
class PlayerData {
public:
    /// The values of `getAutoLogin`.
    static constexpr int NO_LOGIN = 0;
    static constexpr int MAIL_LOGIN = 1;
    static constexpr int FACEBOOK_LOGIN = 2;

    // The system settings

    static bool existData();
    /// The stored settings, or the defaults if they are damaged.
    static PlayerData recoverData();
    void saveData() const;

    bool getSoundEnable() const { return system.sound != 0; }
    void enableSound() { setSound(true); }
    void disableSound() { setSound(false); }

    int getAutoLogin() const { return system.autoLogin; }
    void setAutoLogin(int kind);

    /// Coins won while logged out. They last as long as the process: reading them back would credit them twice.
    int getCoinsSaved() const { return system.coinsSaved; }
    void setCoinsSaved(int coins) { system.coinsSaved = coins; }

    /// The e-mail of the mail account. The password is never stored.
    static void saveOnlineSettings();
    static void recoverOnlineSettings();

    // The saved match of the current mode

    /// A damaged save counts as none.
    static bool hasSavedMatch();
    static void removeSaveData();
    /// Settings, players and board, in one commit. Online they also become the records of the next upload.
    static void saveMatch(const GameScene& scene);

    /// The readers are for a match that `hasSavedMatch` has vouched for.
    static void recoverInitialSettings();
    static void recovePlayers(GameScene& scene, bool onlyPowerUps);
    static void recoveBoard(GameScene& scene);

    // Online matches

    /// Makes the five records of the online state the saved online match. False, and nothing is stored, when one of
    /// them is damaged.
    static bool storeOnlineMatch();
    /// Gives the players of the turn's snapshot the power-ups that they hold now.
    static void refreshPUOnlinePlayers(const Player& player1, const Player& player2);
    static void saveLastMovesOnline(const GameScene& scene);
    static void recoverLastMovesOnline(GameScene& scene);

private:
    void setSound(bool on);

    static void saveInitialSettings();
    static void savePlayers(const SavedPlayerRecord& player1, const SavedPlayerRecord& player2);
    static void saveBoard(const GameScene& scene);

    SystemRecord system;
};
