#include "core/Wallet.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "online/AccountProfile.h"
#include "online/Documents.h"
#include "online/ProfileChanges.h"
#include "online/Queries.h"
#include "online/TurnCheck.h"
#include "screens/PopUpLayer.h"

namespace {

using Online = DataOnlineCache;

/// Whether the result of the match that has just ended was new to the account, or counted before (the same match
/// opened again, here or on another device).
bool resultIsNew = false;

/// What the declared result gives the local account: nothing when it names neither player.
std::optional<ProfileChange> resultOf(int ownScore) {
    const bool won = Online::idwon == Online::idOnlineBackend;
    if (!won && Online::idlose != Online::idOnlineBackend)
        return std::nullopt;
    return ProfileChange::result(Online::matchKey(), won, ownScore / Wallet::POINTS_PER_COIN);
}

void declareResult(bool won) {
    Online::idwon = won ? Online::idOnlineBackend : Online::user2Online;
    Online::idlose = won ? Online::user2Online : Online::idOnlineBackend;
}

} // namespace

void GameScene::endOnlineMatch(PLAYER_TYPE winner) {
    // The own last turn, watched again: the document must stay until the opponent has seen it too.
    if (playersSwapped)
        return leaveForLobby();
    declareResult(winner == ownSide());
    if (notMyTurn)
        removeMatch();
    else
        sendLastTurn("end");
}

void GameScene::sendLastTurn(const char* action) {
    state = State::Over;
    Online::bOnlineEndMatch = true;
    Online::matchAction = action;
    sendOnlineData();
}

void GameScene::keepResultOfLastTurn() {
    // Kept with the turn before the upload that ends the match, so that a lost reply or a kill loses nothing. It
    // counts once the upload has been stored.
    if (const auto owed = resultOf(playerOf(ownSide()).getScore()))
        AccountProfile::keepProvisional(*owed, outgoingTurn);
}

bool GameScene::mayAbandon() const {
    return isOwnTurn() && state != State::Over;
}

void GameScene::abandonButton() {
    const PopUpLayer::Content question{
        .message = "Are you sure?", .first = {"YES", [this] { abandon(); }, false}, .second = {"NO", [] {}}};
    const PopUpLayer::Content refusal{.message = "No puedes abandonar \n en el turno del rival", .first = {"OK"}};
    add(make<PopUpLayer>(mayAbandon() ? question : refusal), MatchZ::QUESTION);
}

void GameScene::abandon() {
    if (!mayAbandon())
        return;
    declareResult(false);
    Online::abandon = Online::idOnlineBackend;
    sendLastTurn("abandon");
}

void GameScene::removeMatch() {
    // Kept before the document goes, since once it is gone nothing would bring the result back. Each device of the
    // account that holds the match comes here, and the one whose removal takes the match counts the result.
    const auto owed = resultOf(playerOf(ownSide()).getScore());
    const std::string remover = owed ? AccountProfile::keepForRemoval(*owed) : "";
    turns::forget(Online::idActualGameOnlineBackend);
    setBusy(true);
    removeFinishedMatch(
        Online::idActualGameOnlineBackend, remover, MAX_ATTEMPTS,
        guard([this, named = !remover.empty()](TurnAnswer answer) { onRemoveMatchEnd(answer, named); }));
}

void GameScene::onRemoveMatchEnd(TurnAnswer answer, bool named) {
    // Another device of the account took the match first and counts the result. Without an answer the result waits
    // on the device, and the next merge asks again; a document that won't go is no reason to withhold the result.
    if (answer == TurnAnswer::Refused)
        AccountProfile::settleLastTurn(Online::matchKey(), answer);
    prepareEndSceneOnlineData(/*counts=*/!named || answer == TurnAnswer::Stored);
    showOnlineResult();
}

void GameScene::showDeclaredResult() {
    state = State::Over;
    // The device that ended the match counts its result, with the points of the whole match; this one saw fewer.
    prepareEndSceneOnlineData(/*counts=*/false);
    showOnlineResult();
}

void GameScene::showOnlineResult() {
    setBusy(false);
    if (!resultIsNew)
        return leaveForLobby();
    launchEndScene();
}

void GameScene::prepareEndSceneOnlineData(bool counts) {
    DataCache::SCORE_PLAYER_WIN = playerOf(ownSide()).getScore();
    DataCache::END_PLAYER_1_WIN = Online::idwon == Online::idOnlineBackend;
    const auto owed = resultOf(DataCache::SCORE_PLAYER_WIN);
    resultIsNew = !owed || !counts || AccountProfile::record(*owed);
}
