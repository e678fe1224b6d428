#pragma once

#include "core/Records.h"

#include <optional>
#include <string>

// A turn comes from the opponent's device, which may have been made to lie. The receiving device holds it against the
// position in which its own last turn left the match, and the match screen then replays the moves under the rules
// from that position. Whatever fails either is refused as damaged, and costs the receiver nothing.

/// Where this device's last turn in a match left it: the opponent to move.
struct KnownMatch {
    int nummoves = 0; ///< As that turn sent it.
    MatchTexts position;
    /// The service's, at which it stored that turn; 0 when a device kept the position before it kept this.
    int revision = 0;
};

/// What a received turn says of itself, as the document gives it.
struct ReceivedTurn {
    std::string receiver;
    std::string sender;
    std::string idplayer2;
    int nummoves = 0;
    int revision = 0; ///< Which only the service sets, one more on each write.
    std::string idwon;
    std::string idlose;
    std::string abandon;
    MatchTexts texts;
};

/// What the replay must bring about for the sender: its slots as it sent them, and the end that the turn claims.
struct TurnToReplay {
    /// None when the sender's record that the replay starts from is the one that it sent.
    std::optional<SavedPlayerRecord> claimedSender;
    /// The sender's first turn, or one that this device has no position to hold against: a slot that the sender sent
    /// empty may have held any power-up that the turn spends.
    bool startSlotsUnknown = true;
    bool declaresResult = false; ///< The turn claims to end the match: only a full board may.
};

/// The turn, made ready to replay: the records to start from (the sender's slots as they were before it), and what the
/// replay must bring about. None for a damaged turn.
struct AdmittedTurn {
    MatchTexts texts;
    TurnToReplay replay;
};

std::optional<AdmittedTurn> admitTurn(const ReceivedTurn& turn, const std::optional<KnownMatch>& known);

namespace turns {

/// Logs why a turn was refused as damaged.
void noteRefusal(const char* why);

void rememberSent(const std::string& matchId, const KnownMatch& match);
void forget(const std::string& matchId);
std::optional<KnownMatch> known(const std::string& matchId);

/// Checks the turn that the online state holds for the local player to move, and makes its records the saved online
/// match. False, and nothing is stored, for a damaged turn.
bool storeReceivedTurn();
/// Only checks it.
bool isAdmissible();
/// The own last turn, watched again while the opponent is to move: it needs no check but its format.
bool storeOwnTurn();

/// What the match screen's replay of the stored turn must bring about.
const TurnToReplay& toReplay();

/// Refuses the current match as damaged: tells the player, and deletes it if the local player is to move, so that it
/// can't be counted as lost when it expires.
void withdrawFromDamagedMatch(bool deletes);

} // namespace turns
