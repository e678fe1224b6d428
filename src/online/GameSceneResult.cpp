#include "backend/BackendSDKData.h"
#include "core/PlayerData.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "online/Queries.h"
#include "screens/PopUpLayer.h"

namespace {

using Online = DataOnlineCache;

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
        removeMatch(1);
    else
        sendLastTurn("end");
}

void GameScene::sendLastTurn(const char* action) {
    state = State::Over;
    Online::bOnlineEndMatch = true;
    Online::matchAction = action;
    sendOnlineData();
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

void GameScene::removeMatch(int attempt) {
    setBusy(true);
    BackendSDKData::remove(Collection::MATCHES, Online::idActualGameOnlineBackend,
                           guard([this, attempt](bool success) { onRemoveMatchEnd(success, attempt); }));
}

void GameScene::onRemoveMatchEnd(bool success, int attempt) {
    // A document that won't go is no reason to withhold the result: opening it again only deletes it.
    if (!success && attempt < MAX_ATTEMPTS)
        removeMatch(attempt + 1);
    else
        showOnlineResult();
}

void GameScene::showOnlineResult() {
    setBusy(false);
    if (!PlayerData::claimResult(Online::idOnlineBackend, Online::idActualGameOnlineBackend))
        return leaveForLobby();
    prepareEndSceneOnlineData();
    launchEndScene();
}

void GameScene::prepareEndSceneOnlineData() {
    const bool won = Online::idwon == Online::idOnlineBackend;
    DataCache::SCORE_PLAYER_WIN = playerOf(ownSide()).getScore();
    DataCache::END_PLAYER_1_WIN = won;
    if (won || Online::idlose == Online::idOnlineBackend) {
        ++(won ? Online::iOnlineWin : Online::iOnlineLose);
        Online::iScore = ratingAfter(Online::iScore, won);
    }
}
