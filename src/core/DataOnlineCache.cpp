/*
 * Gives the online session its defaults on the first call of sharedDataOnlineCache. The members
 * are all static, so the instance serves just as a mark that the defaults are in place; a member
 * read before that call is still zero or empty, such as an iScore of 0 instead of 1000.
 */
#include "core/DataOnlineCache.h"

#include <optional>

namespace {
std::optional<DataOnlineCache> instance;
}

DataOnlineCache& DataOnlineCache::sharedDataOnlineCache() {
    if (!instance) {
        instance.emplace();
        setDefaults();
    }
    return *instance;
}

void DataOnlineCache::shutDown() {
    instance.reset();
}

void DataOnlineCache::setDefaults() {
    idOnlineBackend = idActualProfile = Online_Mail = Online_Pass = "";
    isConectedBackend = bLoginFacebook = false;
    nick = "User";
    characterSkin = CHARACTER::SPACEMAN;
    iScore = 1000;
    iCoins = iCoinsEarned = iCoinsKept = iOnlineWin = iOnlineLose = 0;
    iOnlinePuQuant = {};
    // Counts as current from the start, so no upgrade is asked for before a check has stored its
    // result.
    i_IsLastVersion = VERSION_CURRENT;

    FBName = "";
    FBFriends = FavoritesFriends = {};
    FBNumFriends = FavoritesNumFriends = 0;

    idActualGameOnlineBackend = user1Online = user2Online = sOnlineName1 = sOnlineName2 = idPlayer2 = "";
    sOnlineDataBoardConfig = sOnlineDataBoard = sOnlineDataPlayer1 = sOnlineDataPlayer2 = sOnlineDataLastMoves = "";
    matchAction = idwon = idlose = abandon = "";
    OnlineIDDeleteChallenge = idOnlineBackendWaitingTurn = idGameOnlineNeedLoad = idChatOnlineActive = "";
    iOnlineMoves = matchRevision = 0;
    bNewOnlineMatch = bWaitingTurn = bOnlineEndMatch = bOnlineUpdatePUPlayer2 = false;
    OnlineBoolDeleteChallenge = b_ChatNotificacion = false;
}
