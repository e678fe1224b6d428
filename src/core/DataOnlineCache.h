#pragma once

#include "core/Types.h"

#include <array>
#include <string>

/// The state of the online session: the account, its friends and the current match. Nothing here is stored.
class DataOnlineCache {
public:
    static constexpr int MAX_FRIENDS = 500;
    static constexpr int STOCK_SLOTS = 12;

    /// Results of the version check; any other value asks for an upgrade.
    static constexpr int VERSION_CHECK_FAILED = -1;
    static constexpr int VERSION_CURRENT = 0;
    static constexpr int VERSION_MAINTENANCE = 1;

    /// The first call gives every member its default.
    static DataOnlineCache& sharedDataOnlineCache();
    /// The next call of sharedDataOnlineCache starts afresh.
    static void shutDown();

    // The account and its profile
    static inline std::string idOnlineBackend; ///< Empty while nobody is logged in.
    static inline bool isConectedBackend;      ///< Logged in, and the profile is loaded.
    static inline bool bLoginFacebook;
    static inline std::string Online_Mail;
    static inline std::string Online_Pass; ///< Held for the login request only; never stored.
    static inline std::string nick;
    static inline CHARACTER characterSkin;
    static inline int iScore; ///< The rating.
    static inline int iCoins;
    static inline int iCoinsEarned; ///< All that Wallet has added to the balance in this run...
    static inline int iCoinsKept;   ///< ...and how much of it is kept with the account's changes.
    static inline int iOnlineWin;
    static inline int iOnlineLose;
    static inline std::array<int, STOCK_SLOTS> iOnlinePuQuant; ///< Power-ups owned, in the order of STOCK_KINDS.
    static inline std::string idActualProfile;
    static inline const std::string versionString = "v10";
    static inline int i_IsLastVersion;

    // Friends and favourites
    static inline std::string FBName;
    static inline std::array<std::string, MAX_FRIENDS> FBFriends;
    static inline int FBNumFriends;
    static inline std::array<std::string, MAX_FRIENDS> FavoritesFriends;
    static inline int FavoritesNumFriends;

    // The current match. "User 1" is this device's player and "user 2" the opponent.
    static inline std::string idActualGameOnlineBackend;
    static inline int matchRevision; ///< Of the match document as this device last read it.
    static inline std::string user1Online;
    static inline std::string user2Online;
    static inline std::string sOnlineName1;
    static inline std::string sOnlineName2;
    static inline std::string idPlayer2; ///< The account that plays blue.
    static inline int iOnlineMoves;      ///< Turns sent; at 1 the second player has not moved yet.
    static inline std::string sOnlineDataBoardConfig;
    static inline std::string sOnlineDataBoard;
    static inline std::string sOnlineDataPlayer1;
    static inline std::string sOnlineDataPlayer2;
    static inline std::string sOnlineDataLastMoves;
    static inline std::string matchAction; ///< Of the next upload: "update", "end" or "abandon".
    static inline bool bNewOnlineMatch;    ///< The next upload creates the match.
    static inline bool bWaitingTurn;       ///< The match was opened while the opponent is to move.
    static inline bool bOnlineEndMatch;
    static inline bool bOnlineUpdatePUPlayer2; ///< The second player has just chosen a loadout.
    static inline std::string idwon;
    static inline std::string idlose;
    static inline std::string abandon;            ///< The account that abandoned the match.
    static inline bool OnlineBoolDeleteChallenge; ///< The accepted challenge goes once the match exists.
    static inline std::string OnlineIDDeleteChallenge;
    /// What names the current match wherever a change to the account is kept for it: its id, or before its first
    /// turn has been stored, the accepted challenge's.
    static const std::string& matchKey() {
        return idActualGameOnlineBackend.empty() ? OnlineIDDeleteChallenge : idActualGameOnlineBackend;
    }
    static inline std::string idOnlineBackendWaitingTurn; ///< The match that the waiting sign awaits.
    static inline std::string idGameOnlineNeedLoad;       ///< A match named by a push, for the loading screen.
    static inline std::string idChatOnlineActive;
    static inline bool b_ChatNotificacion; ///< An unread chat line; survives the rebuild of the match screen.

private:
    static void setDefaults();
};
