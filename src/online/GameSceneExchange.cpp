#include "backend/BackendSDKData.h"
#include "core/Localization.h"
#include "core/PlayerData.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "online/AccountProfile.h"
#include "online/ChatLayer.h"
#include "online/Documents.h"
#include "online/LoginLayer.h"
#include "online/OnlineScene.h"
#include "online/Queries.h"
#include "online/TurnCheck.h"
#include "online/WaitingDataLayer.h"
#include "screens/LoadingScene.h"
#include "screens/PopUpLayer.h"

namespace {

using Online = DataOnlineCache;

constexpr Seconds FIRST_POLL = 45s;
constexpr Seconds POLL_INTERVAL = 15s;

MatchDocument outgoingDocument() {
    return {.sOnlineDataBoardConfig = Online::sOnlineDataBoardConfig,
            .sOnlineDataBoard = Online::sOnlineDataBoard,
            .sOnlineDataPlayer1 = Online::sOnlineDataPlayer1,
            .sOnlineDataPlayer2 = Online::sOnlineDataPlayer2,
            .sOnlineDataLastMoves = Online::sOnlineDataLastMoves,
            .user2 = Online::idOnlineBackend,
            .user2name = Online::nick,
            .user1 = Online::user2Online,
            .user1name = Online::sOnlineName2,
            .nummoves = Online::iOnlineMoves,
            .idwon = Online::idwon,
            .idlose = Online::idlose,
            .abandon = Online::abandon,
            .boardpu = DataCache::PU_BOARD,
            .chat = Online::idChatOnlineActive,
            .version = DataOnlineCache::versionString,
            .action = Online::bNewOnlineMatch ? "create" : Online::matchAction,
            .idplayer2 = Online::idPlayer2,
            .id = Online::bNewOnlineMatch ? "" : Online::idActualGameOnlineBackend,
            .revision = Online::bNewOnlineMatch ? 0 : Online::matchRevision};
}

/// The match that holds the turn sent, although its reply was lost.
const Json* storedTurn(const Json& matches, const Json& sent) {
    for (const Json& match : matches.elements()) {
        const bool same = std::ranges::all_of(
            std::array{"user1", "sOnlineDataBoardConfig", "sOnlineDataBoard", "sOnlineDataLastMoves"},
            [&](const char* member) { return match.text(member) == sent.text(member); });
        if (same && !match.text("_id").empty())
            return &match;
    }
    return nullptr;
}

} // namespace

// Sending the own turn

void GameScene::sendOnlineData() {
    PlayerData::refreshPUOnlinePlayers(player1, player2);
    PlayerData::saveLastMovesOnline(*this);
    ++Online::iOnlineMoves;
    if (Online::bNewOnlineMatch)
        Online::idPlayer2 = Online::user2Online;
    outgoingTurn = outgoingDocument().toJson();
    if (Online::bOnlineEndMatch)
        keepResultOfLastTurn();
    upload(1);
}

void GameScene::upload(int attempt) {
    setBusy(true);
    if (Online::bNewOnlineMatch)
        return BackendSDKData::create(
            Collection::MATCHES, outgoingTurn,
            guard([this, attempt](bool success, const Json& reply) { onEndSendOnlineData(success, reply, attempt); }));
    sendTurn(outgoingTurn, guard([this, attempt](TurnAnswer answer, const Json& reply) {
                 if (answer == TurnAnswer::Refused)
                     return onTurnRefused();
                 onEndSendOnlineData(answer == TurnAnswer::Stored, reply, attempt);
             }));
}

void GameScene::onEndSendOnlineData(bool success, const Json& reply, int attempt) {
    if (!success)
        return findOutWhatBecameOfTurn(attempt);
    if (std::exchange(Online::bNewOnlineMatch, false))
        Online::idActualGameOnlineBackend = reply.text("_id");
    rememberOwnTurn();
    const bool loadoutSpent = std::exchange(Online::bOnlineUpdatePUPlayer2, false);
    if (std::exchange(Online::OnlineBoolDeleteChallenge, false))
        removeChallenge();
    else
        finishUpload(loadoutSpent);
}

void GameScene::rememberOwnTurn() {
    if (Online::bOnlineEndMatch)
        return turns::forget(Online::idActualGameOnlineBackend);
    // The position that the opponent's turn must begin from, once the points of this one have all come in.
    if (pendingCredits > 0)
        return schedule(0.1s, [this] { rememberOwnTurn(); });
    // The service stored the turn only on the revision that this device read, and sets it one on.
    turns::rememberSent(Online::idActualGameOnlineBackend, {Online::iOnlineMoves,
                                                            {Online::sOnlineDataBoardConfig, player1.record().format(),
                                                             player2.record().format(), boardRecord().format(), ""},
                                                            Online::matchRevision + 1});
}

void GameScene::findOutWhatBecameOfTurn(int attempt) {
    // The turn may have been stored and its reply lost: then that match is the one to go on with. Else it is sent
    // again, and the service, which knows a turn that it has stored, answers it.
    const bool created = Online::bNewOnlineMatch;
    const auto onFound = [this, attempt](bool found, const Json& matches) {
        if (const Json* stored = found ? storedTurn(matches, outgoingTurn) : nullptr)
            return onEndSendOnlineData(true, *stored, attempt);
        setBusy(false);
        // Without an answer, the result kept for a last turn stays, to be sent again.
        attempt < MAX_ATTEMPTS ? upload(attempt + 1) : offerToSendAgain();
    };
    const std::string query =
        created ? QueryByUser2(Online::idOnlineBackend) : QueryMatchById(Online::idActualGameOnlineBackend);
    BackendSDKData::search(Collection::MATCHES, query, guard(onFound));
}

void GameScene::onTurnRefused() {
    // Played on a match that ended otherwise, or went on without this turn, and is shown as it stands.
    AccountProfile::settleLastTurn(Online::matchKey(), TurnAnswer::Refused);
    Online::bOnlineEndMatch = false;
    const auto onFound = [this](bool found, const Json& matches) {
        setBusy(false);
        if (found && matches.size() > 0)
            return showMatchAsStored(MatchDocument::fromJson(matches[std::size_t{0}]));
        leaveForLobby();
    };
    BackendSDKData::search(Collection::MATCHES, QueryMatchById(Online::idActualGameOnlineBackend), guard(onFound));
}

void GameScene::showMatchAsStored(const MatchDocument& stored) {
    if (stored.user2 == Online::idOnlineBackend && stored.isFinished()) {
        // The account's other device ended it. The result counts once for the account, whichever device shows it.
        Online::idwon = stored.idwon;
        Online::idlose = stored.idlose;
        Online::abandon = stored.abandon;
        return showDeclaredResult();
    }
    Online::idGameOnlineNeedLoad = Online::idActualGameOnlineBackend;
    unregister();
    replaceScene(LoadingScene::scene(), SCENE_FADE);
}

void GameScene::offerToSendAgain() {
    const Localization& texts = Localization::get();
    showMessageBox(texts.getConnectionErrorTitle(), texts.getTurnNotSentText());
    add(make<PopUpLayer>(PopUpLayer::Content{.message = texts.getSendAgainText(),
                                             .hasCloseButton = false,
                                             .first = {texts.getRetryText(), [this] { sendAgain(); }},
                                             .second = {texts.getLeaveText(), leaveForLobby}}),
        MatchZ::QUESTION);
}

void GameScene::sendAgain() {
    if (!showsBusy)
        upload(1);
}

void GameScene::removeChallenge() {
    removeDocument(Collection::CHALLENGES, Online::OnlineIDDeleteChallenge, MAX_ATTEMPTS,
                   guard([this](bool success) { onRemoveChallenge(success); }));
}

void GameScene::onRemoveChallenge(bool) {
    // The match exists, so it goes on even if its challenge can't be taken off the list.
    finishUpload(true);
}

void GameScene::finishUpload(bool loadoutSpent) {
    if (Online::bOnlineEndMatch) {
        prepareEndSceneOnlineData();
        return showOnlineResult();
    }
    setBusy(false);
    waitingOponentData();
    if (loadoutSpent)
        LoginLayer::updateProfile(false);
}

// Waiting for the opponent's turn

void GameScene::waitingOponentData() {
    const Ref<WaitingDataLayer> sign = make<WaitingDataLayer>();
    waitingLayer = sign;
    add(sign, MatchZ::WAITING_SIGN)->show();
    waitingOpponent = true;
    pollAfter(FIRST_POLL);
}

void GameScene::pollAfter(Seconds wait) {
    stop(nextPoll);
    nextPoll = after(wait, [this] { searchOponentDataOnline(); });
}

void GameScene::searchOponentDataOnline() {
    if (!waitingOpponent || std::exchange(fetchInFlight, true))
        return;
    BackendSDKData::get(Collection::MATCHES, Online::idActualGameOnlineBackend,
                        guard([this](bool success, const Json& reply) { onEndUpdateData(success, reply); }),
                        guard([this] { onMatchGone(); }));
}

void GameScene::onMatchGone() {
    // The opponent's device refused the own last turn as damaged and withdrew, or the match expired: it counts nothing.
    if (leaving || DataCache::getGameScene() != this)
        return;
    fetchInFlight = false;
    turns::forget(Online::idActualGameOnlineBackend);
    leaveForLobby();
}

void GameScene::onEndUpdateData(bool success, const Json& reply) {
    if (leaving || DataCache::getGameScene() != this)
        return;
    fetchInFlight = false;
    const MatchDocument match = MatchDocument::fromJson(reply);
    if (!success || match.user2 == Online::idOnlineBackend)
        return pollAfter(POLL_INTERVAL);

    waitingOpponent = false;
    takeOverTurn(match);
    if (!turns::storeReceivedTurn())
        return rejectMatch();
    PlayerData::recovePlayers(*this, true);
    if (match.abandon.empty())
        return changeTurnOnline();
    state = State::Over;
    removeMatch();
}

void GameScene::changeTurnOnline() {
    if (chatLayer->visible)
        return schedule(0.1s, [this] { changeTurnOnline(); });
    Online::b_ChatNotificacion = newChatBadge->visible;
    Online::bWaitingTurn = false;
    DataCache::B_INIT_ANIM_GAMESCENE = false;
    replaceScene(scene());
}

// Ways out

void GameScene::setBusy(bool busy) {
    if (std::exchange(showsBusy, busy) != busy)
        busy ? showLoadingAlert() : hideLoadingAlert();
}

void GameScene::leaveForLobby() {
    unregister();
    replaceScene(OnlineScene::scene(), SCENE_FADE);
}

void GameScene::rejectMatch(const char* why) {
    if (std::exchange(leaving, true))
        return;
    state = State::Over;
    if (why)
        turns::noteRefusal(why);
    // A turn watched again is the own one: the match is left as it stands for the opponent.
    turns::withdrawFromDamagedMatch(!playersSwapped);
    leaveForLobby();
}

void GameScene::reportDamagedMatch() {
    showMessageBox(Localization::get().getErrorTitle(), Localization::get().getDamagedMatchText());
}
