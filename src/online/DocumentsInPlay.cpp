// What the documents do to the running game. Their formats, which need no game, are in Documents.cpp.

#include "online/Documents.h"

#include "backend/BackendSDKData.h"
#include "core/Game.h"
#include "online/Queries.h"

namespace {

using Online = DataOnlineCache;

MatchOpening openingOf(const MatchDocument& match) {
    const std::string& me = Online::idOnlineBackend;
    // Without a login the id is empty and could equal an empty user in a document, so it is ruled
    // out first.
    if (me.empty() || (match.user1 != me && match.user2 != me))
        return MatchOpening::Foreign;
    // Only the sender of the last turn finds a match finished. The other player still gets
    // OwnTurn, to see the turn that ended it.
    if (match.user2 == me)
        return match.isFinished() ? MatchOpening::Finished : MatchOpening::Waiting;
    // sendOnlineData counts a turn before sending it, so a count of 1 means that only the opponent
    // has played.
    return match.nummoves == 1 && !match.isFinished() ? MatchOpening::Loadout : MatchOpening::OwnTurn;
}

// A flag left standing would misdirect the next upload: bNewOnlineMatch would create a second
// match, and OnlineBoolDeleteChallenge would remove a challenge after the turn.
void forgetEarlierMatch() {
    Online::bNewOnlineMatch = Online::bOnlineEndMatch = false;
    Online::OnlineBoolDeleteChallenge = Online::b_ChatNotificacion = false;
    Online::OnlineIDDeleteChallenge.clear();
    Online::idGameOnlineNeedLoad.clear();
}

/// The sender of a turn is the document's user 2, but on this device user 2 is always the opponent.
void exchangeSides() {
    std::swap(Online::sOnlineDataPlayer1, Online::sOnlineDataPlayer2);
    std::swap(Online::user1Online, Online::user2Online);
    std::swap(Online::sOnlineName1, Online::sOnlineName2);
}

} // namespace

// The sides are copied as the document has them, which fits a turn received from the opponent,
// where this player is user 1. The id of the current match is not touched.
void takeOverTurn(const MatchDocument& match) {
    Online::sOnlineDataBoardConfig = match.sOnlineDataBoardConfig;
    Online::sOnlineDataBoard = match.sOnlineDataBoard;
    Online::sOnlineDataPlayer1 = match.sOnlineDataPlayer1;
    Online::sOnlineDataPlayer2 = match.sOnlineDataPlayer2;
    Online::sOnlineDataLastMoves = match.sOnlineDataLastMoves;
    Online::user1Online = match.user1;
    Online::user2Online = match.user2;
    Online::sOnlineName1 = match.user1name;
    Online::sOnlineName2 = match.user2name;
    Online::idPlayer2 = match.idplayer2;
    Online::idwon = match.idwon;
    Online::idlose = match.idlose;
    Online::abandon = match.abandon;
    Online::idChatOnlineActive = match.chat;
    Online::matchRevision = match.revision;
    Online::iOnlineMoves = match.nummoves;
}

MatchOpening adoptMatch(const MatchDocument& match) {
    const MatchOpening opening = openingOf(match);
    if (opening == MatchOpening::Foreign || opening == MatchOpening::Finished)
        return opening;

    forgetEarlierMatch();
    takeOverTurn(match);
    Online::idActualGameOnlineBackend = match.id;
    Online::bWaitingTurn = opening == MatchOpening::Waiting;
    // Once the first turn is stored, this flag makes onEndSendOnlineData report the loadout as
    // spent, and the profile is saved.
    Online::bOnlineUpdatePUPlayer2 = opening == MatchOpening::Loadout;
    // This has to follow takeOverTurn, whose values it swaps. If A has sent a turn to B, the
    // document has B as user 1; on A's device A becomes user 1 again.
    if (opening == MatchOpening::Waiting)
        exchangeSides();
    if (opening == MatchOpening::Loadout)
        DataCache::PU_BOARD = match.boardpu;
    return opening;
}

// The opponent must already be in user2Online and sOnlineName2, as only the player's own side is
// filled in here.
void prepareAcceptedMatch() {
    Online::user1Online = Online::idOnlineBackend;
    Online::sOnlineName1 = Online::nick;
    Online::idPlayer2 = Online::user2Online;
    Online::idChatOnlineActive.clear();
    // From zero, the first turn goes out as number 1, by which openingOf offers the opponent the
    // loadout.
    Online::iOnlineMoves = Online::matchRevision = 0;
}

namespace {

// The collection is captured as a view, so its text must stay alive until the last reply.
void removeAs(std::string_view collection, const std::string& id, const std::string& remover, int attempts,
              std::function<void(TurnAnswer)> onAnswer) {
    const auto onRemoved = [collection, id, remover, attempts, onAnswer](bool success) {
        // With 3 attempts, two failures are sent again and the third is reported as Unanswered. A
        // refusal takes the other callback and is never repeated.
        if (!success && attempts > 1)
            return removeAs(collection, id, remover, attempts - 1, onAnswer);
        onAnswer(success ? TurnAnswer::Stored : TurnAnswer::Unanswered);
    };
    BackendSDKData::remove(collection, id, onRemoved, remover, [onAnswer] { onAnswer(TurnAnswer::Refused); });
}

} // namespace

// The caller hears false both for a refusal and for a missing answer.
void removeDocument(std::string_view collection, const std::string& id, int attempts, BackendCallback::Done done) {
    removeAs(collection, id, {}, attempts, [done = std::move(done)](TurnAnswer answer) {
        if (done)
            done(answer == TurnAnswer::Stored);
    });
}

void removeFinishedMatch(const std::string& id, const std::string& remover, int attempts,
                         std::function<void(TurnAnswer)> onAnswer) {
    removeAs(Collection::MATCHES, id, remover, attempts, std::move(onAnswer));
}

void sendTurn(const Json& turn, std::function<void(TurnAnswer answer, const Json& stored)> onAnswer) {
    BackendSDKData::update(
        Collection::MATCHES, turn, /*sendAsPost=*/false,
        [onAnswer](bool success, const Json& stored) {
            // A failure is not taken for a refusal, since the turn may be stored and its reply
            // lost; GameScene::findOutWhatBecameOfTurn then searches for it.
            onAnswer(success ? TurnAnswer::Stored : TurnAnswer::Unanswered, stored);
        },
        [onAnswer] { onAnswer(TurnAnswer::Refused, Json()); });
}

bool sendChallenge(const std::string& accountId, const std::string& name, BackendCallback::Done callback) {
    if (accountId == Online::idOnlineBackend)
        return false;

    // The indicator goes up only after the check above, because returning false brings no reply
    // that would take it down.
    showLoadingAlert();
    const ChallengeDocument challenge{
        .user2 = Online::idOnlineBackend, .user2name = Online::nick, .user1 = accountId, .user1name = name};
    BackendSDKData::create(Collection::CHALLENGES, challenge.toJson(),
                           [callback = std::move(callback)](bool success, const Json&) {
                               hideLoadingAlert();
                               if (callback)
                                   callback(success);
                           });
    return true;
}
