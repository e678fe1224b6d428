/*
 * Checks, through the saved SYS record and a second launch, which player settings outlast a
 * restart.
 */
#include "core/PlayerData.h"
#include "core/DataCache.h"
#include "support/GameTest.h"

namespace {

using PlayerDataTest = GameTest;

TEST_F(PlayerDataTest, SettingsSurviveARestartButOfflineCoinsDoNot) {
    launchToMenu();
    PlayerData& settings = *DataCache::getPlayerData();
    settings.saveData();
    EXPECT_EQ(game->get("SYS").asText(), "0,0,0,1,1,0,");
    settings.setCoinsSaved(150);
    settings.setAutoLogin(PlayerData::FACEBOOK_LOGIN);
    settings.disableSound();
    // No saveData() call follows the setters, so they write the record themselves. The login kind
    // is the second field and the coins are the last.
    EXPECT_EQ(game->get("SYS").asText(), "0,2,0,0,0,150,");

    launchToMenu();
    EXPECT_EQ(DataCache::getPlayerData()->getAutoLogin(), PlayerData::FACEBOOK_LOGIN);
    EXPECT_FALSE(DataCache::getPlayerData()->getSoundEnable());
    // The record held 150 coins, but the restarted game begins with none.
    EXPECT_EQ(DataCache::getPlayerData()->getCoinsSaved(), 0);
}

} // namespace
