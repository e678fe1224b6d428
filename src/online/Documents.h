#pragma once

#include "backend/BackendCallback.h"
#include "backend/Json.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The documents that the game keeps in the backend's collections. Any JSON value can be read as any of them: a member
// that is missing or of the wrong type is empty, zero or false.

/// An account's standing and belongings. The defaults are those of a new account.
struct UserProfileDocument {
    std::string userid;
    int win = 0;
    int lose = 0;
    int character = 0;
    std::array<int, 12> powerUps{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}; ///< By loadout slot.
    std::array<bool, 8> purchases{};                                  ///< In the order of UNLOCKS.
    int coins = 3000;
    int score = 1000;
    std::string fav; ///< Account ids, each followed by a comma. Only the backend writes it.
    std::string id;
    /// The keys of the latest matches whose result or loadout the profile holds, each counted once whichever device
    /// of the account counts it. An older version listed the keys of every change here.
    std::vector<std::string> counted;
    /// For each run of the game on a device of the account, the highest number among its changes that the profile
    /// holds. A run numbers its changes in the order it keeps them, so each counts once however many others came
    /// meanwhile. The run whose changes came last is last; beyond MAX_MARKS the first is forgotten.
    struct Mark {
        std::string run;
        int sequence = 0;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> applied;
    /// How many saves the backend has taken, where it counts them. A save names the one it was made on, so that it
    /// can't undo a later one.
    int revision = 0;

    /// Two keys a match at the most: a device away for half as many of the account's matches still finds its own.
    static constexpr std::size_t MAX_COUNTED = 256;
    static constexpr std::size_t MAX_MARKS = 128;

    static UserProfileDocument fromJson(const Json& json);
    Json toCreateJson() const;
    Json toUpdateJson() const;

    static Json addFavouriteJson(std::string_view profileId, std::string_view accountId);
    static Json removeFavouriteJson(std::string_view profileId, std::string_view accountId);

    /// The rating as other players see it.
    int shownScore() const { return score < 0 ? 0 : score; }

    bool hasCounted(std::string_view key) const;
    /// Whether the profile holds the run's change of this number.
    bool hasApplied(std::string_view run, int sequence) const;
    /// Marks the run's changes up to this number as held, the run's mark becoming the latest.
    void markApplied(std::string run, int sequence);
    /// Remembers a key, forgetting the oldest beyond MAX_COUNTED.
    void addCounted(std::string key);
};

/// The first `limit` ids of a profile's "fav". An id counts only when its comma follows.
std::vector<std::string> parseFavourites(std::string_view fav, std::size_t limit);

/// An open challenge. As in a match, user 1 has to act and user 2 waits.
struct ChallengeDocument {
    std::string user2; ///< The challenger.
    std::string user2name;
    std::string user1;
    std::string user1name;
    std::string id;

    static ChallengeDocument fromJson(const Json& json);
    Json toJson() const;
};

/// A match's conversation. The backend appends each line that is sent to "msg", and finds the document by its id.
struct ChatDocument {
    std::string user1; ///< Who created it.
    std::string user1name;
    std::string user2;
    std::string user2name;
    std::string msg; ///< "_text_sender" for each line, oldest first.
    std::string action;
    std::string id;

    static ChatDocument fromJson(const Json& json);
    Json toCreateJson() const;
    /// A line that the player sends.
    static Json sendJson(std::string_view chatId, std::string_view sender, std::string_view text);
    /// Tells the backend that the player has seen the last line.
    static Json markReadJson(std::string_view chatId);

    static constexpr std::string_view MARK_READ = "markRead";
};

/// A running match: the position at the start of the last turn, and that turn's moves.
struct MatchDocument {
    std::string sOnlineDataBoardConfig;
    std::string sOnlineDataBoard;
    std::string sOnlineDataPlayer1;
    std::string sOnlineDataPlayer2;
    std::string sOnlineDataLastMoves;
    std::string user2; ///< Who sent the last turn.
    std::string user2name;
    std::string user1; ///< Who is to move.
    std::string user1name;
    int nummoves = 0;
    std::string idwon;
    std::string idlose;
    std::string abandon;
    bool boardpu = false;
    std::string chat;
    std::string version;
    std::string action;
    std::string idplayer2;
    std::string id; ///< Empty, and not written, until the backend has stored the match.
    /// How many turns the backend has taken, where it counts them. A turn names the one it was played on, so that a
    /// device with an older copy can't undo a later turn.
    int revision = 0;

    static MatchDocument fromJson(const Json& json);
    Json toJson() const;

    bool isFinished() const { return !idwon.empty() || !idlose.empty() || !abandon.empty(); }
};

/// What the logged-in player can do with a match.
enum class MatchOpening {
    OwnTurn,  ///< Replay the opponent's turn, then play.
    Loadout,  ///< The same, but this is the player's first turn: choose power-ups first.
    Waiting,  ///< The opponent is to move.
    Finished, ///< The player's own last turn ended it: there is nothing to open.
    Foreign,  ///< It is between two other accounts.
};

/// Copies the records, players, count of moves and result of a turn into DataOnlineCache, for the match that is
/// current there.
void takeOverTurn(const MatchDocument& match);

/// Makes a listed or fetched match the current one of DataOnlineCache, seen from the logged-in player's side and with
/// nothing left of an earlier match. A finished or foreign match changes nothing.
MatchOpening adoptMatch(const MatchDocument& match);

/// Makes the challenge that the player has just accepted the current match of DataOnlineCache, before its first turn.
void prepareAcceptedMatch();

/// What the service answered to a turn sent on a match that it has stored before.
enum class TurnAnswer {
    Stored,     ///< now, or before with its reply lost
    Refused,    ///< the match is gone, or has ended or gone on without this turn
    Unanswered, ///< nothing that tells whether it was stored
};

/// Deletes a document, sent again at once after a failure, `attempts` times at most. `done` hears whether it went.
void removeDocument(std::string_view collection, const std::string& id, int attempts, BackendCallback::Done done);

/// Sends a turn of a match that the service has stored before.
void sendTurn(const Json& turn, std::function<void(TurnAnswer answer, const Json& stored)> onAnswer);

/// Challenges a player, with the loading indicator up until the reply. The callback runs once the indicator is down
/// again. Nobody can challenge themselves: that sends nothing, never calls back and answers false.
bool sendChallenge(const std::string& accountId, const std::string& name, BackendCallback::Done callback);
