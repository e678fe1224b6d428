// The lobby's two lists: how they are loaded, and what a tap on a row does.

#include "online/OnlineScene.h"

#include "backend/BackendSDKData.h"
#include "core/Records.h"
#include "engine/KeyValueStore.h"
#include "match/GameScene.h"
#include "online/ListBoard.h"
#include "online/PlayerOnlineScene.h"
#include "online/Queries.h"
#include "online/TurnCheck.h"
#include "screens/LoadingScene.h"

#include <algorithm>

namespace {

// In a match as in a challenge, user 1 has to act and user 2 waits.

ListedPlayer user1Of(const Json& document) {
    return {document.text("user1"), document.text("user1name"), ListedPlayer::State::Waiting};
}

ListedPlayer user2Of(const Json& document, ListedPlayer::State ownAction) {
    return {document.text("user2"), document.text("user2name"), ownAction};
}

/// A match that was being created when the player left it is not resumed from this lobby.
void forgetNewMatch() {
    DataOnlineCache::bNewOnlineMatch = false;
    store().setBool("GAME_SAVED_ONLINE", false);
}

} // namespace

void OnlineScene::searchMatchYourTurn() {
    startList(m_iIDList);
    board->showStatus(localizedString(STRINGS::LOADING));
    forgetNewMatch();
    search(Collection::MATCHES, QueryByUser1(DataOnlineCache::idOnlineBackend), &OnlineScene::refreshMatchesYourTurn);
}

void OnlineScene::refreshMatchesYourTurn(bool ok, const Json& reply) {
    DataOnlineCache::bNewOnlineMatch = false;
    if (!ok)
        return;
    for (const Json& match : reply.elements())
        addRow(user2Of(match, ListedPlayer::State::YourTurn), match);
    searchMatchNoYourTurn();
}

void OnlineScene::searchMatchNoYourTurn() {
    forgetNewMatch();
    search(Collection::MATCHES, QueryByUser2(DataOnlineCache::idOnlineBackend), &OnlineScene::refreshMatchesNoYourTurn);
}

void OnlineScene::refreshMatchesNoYourTurn(bool, const Json& reply) {
    // A match that the player's own turn ended is kept only for the opponent to see its end.
    for (const Json& match : reply.elements())
        if (match.text("idwon").empty())
            addRow(user1Of(match), match);
    searchScoresMatches();
}

void OnlineScene::searchChallengesRecieved() {
    startList(m_iIDListChallenges);
    board->showStatus(localizedString(STRINGS::LOADING));
    search(Collection::CHALLENGES, QueryByUser1(DataOnlineCache::idOnlineBackend),
           &OnlineScene::refreshchallengesRecieved);
}

void OnlineScene::refreshchallengesRecieved(bool ok, const Json& reply) {
    DataOnlineCache::bNewOnlineMatch = false;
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
    searchScoresChallenges();
}

void OnlineScene::search(std::string_view collection, const std::string& query, ReplyHandler handler) {
    const auto ifLive = [this, handler](bool ok, const Json& reply) {
        if (layerThis == this)
            (this->*handler)(ok, reply);
    };
    BackendSDKData::search(collection, query, board->forThisView(ifLive));
}

void OnlineScene::startList(int& count) {
    players.clear();
    documents.clear();
    rowCount = &count;
    *rowCount = 0;
}

void OnlineScene::addRow(ListedPlayer player, const Json& document) {
    if (players.size() == MAX_LISTED)
        return;
    players.push_back(std::move(player));
    documents.push_back(document);
    *rowCount = static_cast<int>(players.size());
}

void OnlineScene::searchScores(ScoresHandler handler) {
    ::searchScores(players, board->forThisView([this, handler](const ListedPlayers& scored) {
        if (layerThis == this)
            (this->*handler)(scored);
    }));
}

void OnlineScene::reloadTable(LobbyTab loaded, const ListedPlayers& scored) {
    if (tab != loaded)
        return;
    players = scored; // A tap acts on what the profiles have told of the row's player.
    // The list starts behind the rank plaque, so a blank row comes first.
    std::vector<Ref<Node>> rows = playerRows(players);
    rows.insert(rows.begin(), blankRow());
    board->showList(make<TableViewLayer>(std::move(rows), this, nullptr), loaded == LobbyTab::InProgress ? 2 : 3);
}

void OnlineScene::playGame(const MatchDocument& match) {
    // Checked here already, so that no power-ups are spent on a loadout for a match that can't be played.
    const MatchOpening opening = adoptMatch(match);
    if ((opening == MatchOpening::OwnTurn || opening == MatchOpening::Loadout) && !turns::isAdmissible())
        return turns::withdrawFromDamagedMatch(true);
    switch (opening) {
    case MatchOpening::OwnTurn:
    case MatchOpening::Waiting: leaveFor(LoadingScene::scene(), SCENE_FADE); break;
    case MatchOpening::Loadout: leaveFor(PlayerOnlineScene::scene(), SCENE_FADE); break;
    default: break;
    }
}
