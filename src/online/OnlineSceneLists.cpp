// The lobby's two lists: how they are loaded, and what a tap on a row does.

#include "online/OnlineScene.h"

#include "backend/BackendSDKData.h"
#include "core/Records.h"
#include "match/GameScene.h"
#include "online/ListBoard.h"
#include "online/PlayerOnlineScene.h"
#include "online/Queries.h"
#include "screens/LoadingScene.h"
#include "screens/SelectWorldScene.h"

#include <algorithm>

namespace {

// In a match as in a challenge, user 1 has to act and user 2 waits.

ListedPlayer user1Of(const Json& document) {
    return {document.text("user1"), document.text("user1name"), ListedPlayer::State::Waiting};
}

ListedPlayer user2Of(const Json& document, ListedPlayer::State ownAction) {
    return {document.text("user2"), document.text("user2name"), ownAction};
}

} // namespace

void OnlineScene::searchMatchYourTurn() {
    board->showStatus(localizedString(STRINGS::LOADING));
    search(Collection::MATCHES, QueryByUser1(DataOnlineCache::idOnlineBackend), &OnlineScene::refreshMatchesYourTurn);
}

void OnlineScene::refreshMatchesYourTurn(bool ok, const Json& reply) {
    if (!ok)
        return;
    for (const Json& match : reply.elements())
        addRow(user2Of(match, ListedPlayer::State::YourTurn), match);
    searchMatchNoYourTurn();
}

void OnlineScene::searchMatchNoYourTurn() {
    search(Collection::MATCHES, QueryByUser2(DataOnlineCache::idOnlineBackend), &OnlineScene::refreshMatchesNoYourTurn);
}

void OnlineScene::refreshMatchesNoYourTurn(bool, const Json& reply) {
    // A match that the player's own turn ended is kept only for the opponent to see its end.
    for (const Json& match : reply.elements())
        if (match.text("idwon").empty())
            addRow(user1Of(match), match);
    searchScoresAndShow();
}

void OnlineScene::searchChallengesRecieved() {
    board->showStatus(localizedString(STRINGS::LOADING));
    search(Collection::CHALLENGES, QueryByUser1(DataOnlineCache::idOnlineBackend),
           &OnlineScene::refreshchallengesRecieved);
}

void OnlineScene::refreshchallengesRecieved(bool ok, const Json& reply) {
    if (!ok)
        return;
    for (auto received = reply.elements().rbegin(); received != reply.elements().rend(); ++received)
        addRow(user2Of(*received, ListedPlayer::State::Accept), *received);
    searchChallengesSend();
}

void OnlineScene::searchChallengesSend() {
    search(Collection::CHALLENGES, QueryByUser2(DataOnlineCache::idOnlineBackend), &OnlineScene::refreshchallengesSend);
}

void OnlineScene::refreshchallengesSend(bool, const Json& reply) {
    for (const Json& sent : reply.elements())
        addRow(user1Of(sent), sent);
    searchScoresAndShow();
}

void OnlineScene::search(std::string_view collection, const std::string& query, ReplyHandler handler) {
    BackendSDKData::search(collection, query, board->forThisView(std::bind_front(handler, this)));
}

void OnlineScene::addRow(ListedPlayer player, const Json& document) {
    if (players.size() == MAX_LISTED)
        return;
    players.push_back(std::move(player));
    documents.push_back(document);
}

void OnlineScene::searchScoresAndShow() {
    searchScores(players, board->forThisView(std::bind_front(&OnlineScene::reloadTable, this)));
}

void OnlineScene::reloadTable(const ListedPlayers& scored) {
    // The list starts behind the rank plaque, so a blank row comes first.
    std::vector<Ref<Node>> rows = playerRows(scored);
    rows.insert(rows.begin(), blankRow());
    board->showList(std::move(rows), [this](std::size_t row, TableViewLayer::Half half) {
        if (row > 0)
            onRowTapped(row - 1, half);
    });
}

void OnlineScene::onRowTapped(std::size_t row, TableViewLayer::Half half) {
    if (half == TableViewLayer::Half::Left) {
        board->rival->setRival(players[row]);
        tab = LobbyTab::Rival;
        updateTabVisibility();
    } else if (tab == LobbyTab::InProgress) {
        playGame(MatchDocument::fromJson(documents[row]));
    } else if (players[row].state == ListedPlayer::State::Accept) {
        createGame(ChallengeDocument::fromJson(documents[row]));
    }
}

void OnlineScene::playGame(const MatchDocument& match) {
    // Checked here already, so that no power-ups are spent on a loadout for a match that can't be played.
    const MatchTexts records{match.sOnlineDataBoardConfig, match.sOnlineDataPlayer1, match.sOnlineDataPlayer2,
                             match.sOnlineDataBoard, match.sOnlineDataLastMoves};
    if (!records.isPlayable(GameMode::Online)) {
        GameScene::reportDamagedMatch();
        return;
    }
    switch (adoptMatch(match)) {
    case MatchOpening::OwnTurn:
    case MatchOpening::Waiting: leaveFor(LoadingScene::scene(), SCENE_FADE); break;
    case MatchOpening::Loadout: leaveFor(PlayerOnlineScene::scene(), SCENE_FADE); break;
    default: break;
    }
}

void OnlineScene::createGame(const ChallengeDocument& accepted) {
    using Online = DataOnlineCache;
    if (accepted.user2 == Online::idOnlineBackend)
        return;

    // Whoever accepts moves first. That turn creates the match, and removes the challenge.
    Online::user1Online = Online::idOnlineBackend;
    Online::sOnlineName1 = Online::nick;
    Online::user2Online = accepted.user2;
    Online::sOnlineName2 = accepted.user2name;
    Online::idPlayer2 = accepted.user2;
    Online::idActualGameOnlineBackend.clear();
    Online::idChatOnlineActive.clear();
    Online::iOnlineMoves = 0;
    Online::bNewOnlineMatch = true;
    Online::OnlineBoolDeleteChallenge = true;
    Online::OnlineIDDeleteChallenge = accepted.id;
    leaveFor(SelectWorldScene::scene(), SCENE_FADE);
}
