// The lists of the player search: how they are loaded, and what a tap on a row does.

#include "online/OnlineChallengeScene.h"

#include "backend/BackendSDKData.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKUser.h"
#include "core/GameApplication.h"
#include "core/Localization.h"
#include "online/Documents.h"
#include "online/ListBoard.h"
#include "online/Queries.h"
#include "screens/widgets/Buttons.h"

#include <algorithm>
#include <climits>

namespace {

Ref<Node> invitationRow() {
    Ref<Node> row = blankRow();
    row->add(captioned("BotonPlanoReposo.png", {Localization::get().getStringInviteFriends(), {.scale = 0.5}, {0, 4}}),
             {.at = row->centre()});
    return row;
}

} // namespace

// First of two queries whose opponents end up in challengedIds, which refreshData uses to leave
// those players out of the lists. User 2 is the side that waits, so matching this account as user
// 2 finds the challenges it has sent.
void OnlineChallengeScene::searchChallengesSend() {
    BackendSDKData::search(Collection::CHALLENGES, QueryByUser2(DataOnlineCache::idOnlineBackend),
                           guard(std::bind_front(&OnlineChallengeScene::refreshchallengesSend, this)));
}

void OnlineChallengeScene::refreshchallengesSend(bool ok, const Json& reply) {
    if (layerThis != this)
        return;
    // In a challenge sent by this account the opponent is user 1, so that field is the one
    // collected.
    noteChallenged(reply, "user1");
    // A failed reply skips the second query and loads the tab at once, so the player still gets a
    // list, though opponents from received challenges are then not filtered out.
    if (ok)
        searchChallengesRecieved();
    else
        updateTabVisibility();
}

void OnlineChallengeScene::searchChallengesRecieved() {
    m_iIDListChallenges = 0;
    BackendSDKData::search(Collection::CHALLENGES, QueryByUser1(DataOnlineCache::idOnlineBackend),
                           guard(std::bind_front(&OnlineChallengeScene::refreshchallengesRecieved, this)));
}

void OnlineChallengeScene::refreshchallengesRecieved(bool, const Json& reply) {
    if (layerThis != this)
        return;
    // The roles are swapped here: this account is user 1, so the opponent's id is in "user2". The
    // result flag is ignored because the tab has to be loaded either way.
    noteChallenged(reply, "user2");
    updateTabVisibility();
}

// Adds to what the earlier reply collected instead of replacing it, and stops growing at
// MAX_LISTED ids.
void OnlineChallengeScene::noteChallenged(const Json& challenges, std::string_view otherUser) {
    for (const Json& challenge : challenges.elements())
        if (challengedIds.size() < MAX_LISTED)
            challengedIds.insert(challenge.text(otherUser));
}

void OnlineChallengeScene::getFBFriends() {
    // Only the first FBNumFriends entries are sent. The number must not exceed the size of
    // FBFriends, as first() doesn't check it.
    const auto friends = std::span(DataOnlineCache::FBFriends).first(DataOnlineCache::FBNumFriends);
    searchAccounts(QueryAccountsByFacebookIds(friends), &OnlineChallengeScene::endFacebookFriends);
}

// No players can also mean that each friend found already has a challenge, since refreshData drops
// those. With a Facebook login the list then still opens, to hold the invitation row; without one
// a status text takes its place.
void OnlineChallengeScene::endFacebookFriends(const Json& accounts) {
    refreshData(accounts);
    if (!players.empty())
        searchScores();
    else if (DataOnlineCache::bLoginFacebook)
        reloadTableChallenges(players); // The invitation alone.
    else
        board->showStatus("NO FACEBOOK CONNECT");
}

void OnlineChallengeScene::getFavoritePlayers() {
    // Without favourites no request is sent. The empty document takes the same path as a search
    // that found nobody, so the message is chosen in one place.
    if (const auto ids = favouriteIds(); ids.empty())
        endFavorites({});
    else
        searchAccounts(QueryAccountsByIds(ids), &OnlineChallengeScene::endFavorites);
}

void OnlineChallengeScene::endFavorites(const Json& accounts) {
    refreshData(accounts);
    if (players.empty())
        board->showStatus("NO FAVORITES");
    else
        searchScores();
}

// Asks for the number of accounts first, so that countAllPlayers can start the search at a random
// position and not show the same players each time.
void OnlineChallengeScene::countAndGetAllPlayers() {
    BackendSDKUser::count("", board->forThisView(std::bind_front(&OnlineChallengeScene::countAllPlayers, this)));
}

void OnlineChallengeScene::countAllPlayers(bool ok, long count) {
    if (layerThis != this)
        return;
    // The lower bound keeps the random range from going negative, the upper one keeps the cast
    // from long to int from overflowing. If the limit were 50, a count of 30 would become 50 and
    // give a skip of 0, and a count of 1000 a skip from 0 to 950. A failed count starts at 0.
    const int accounts = static_cast<int>(std::clamp<long>(count, ACCOUNT_SEARCH_LIMIT, INT_MAX));
    getAllPlayers(ok ? engine::random().between(0, accounts - ACCOUNT_SEARCH_LIMIT) : 0);
}

void OnlineChallengeScene::getAllPlayers(int skip) {
    searchAccounts(QueryAccountsExceptUser(DataOnlineCache::idOnlineBackend), &OnlineChallengeScene::endAll, skip);
}

void OnlineChallengeScene::endAll(const Json& accounts) {
    refreshData(accounts);
    searchScores();
}

void OnlineChallengeScene::getSearchPlayers() {
    searchAccounts(QueryAccountsByName(searchLabel->text()), &OnlineChallengeScene::endSearchName);
}

void OnlineChallengeScene::endSearchName(const Json& accounts) {
    refreshData(accounts);
    searchScores();
}

// Common path of the account searches: `handler` is the member that receives the accounts, and
// `skip` is how many matches to pass over. The result flag isn't handed on, so handlers judge a
// reply only by the accounts in it.
void OnlineChallengeScene::searchAccounts(const std::string& query, AccountsHandler handler, int skip) {
    const auto onReply = [this, handler](bool, const Json& accounts) {
        if (layerThis == this)
            (this->*handler)(accounts);
    };
    BackendSDKUser::search(query, ACCOUNT_SEARCH_LIMIT, "", skip, board->forThisView(onReply));
}

// Rebuilds `players` from a reply, in its order, without accounts that already share a challenge
// with the player. This is why both challenge queries run before a tab is loaded. Entries past
// MAX_LISTED are dropped.
void OnlineChallengeScene::refreshData(const Json& accounts) {
    players.clear();
    m_iIDListChallenges = 0;
    for (const Json& account : accounts.elements())
        if (!challengedIds.contains(account.text("_id")) && players.size() < MAX_LISTED)
            players.push_back({account.text("_id"), account["profile"].text("name"), ListedPlayer::State::Challenge});
    m_iIDListChallenges = static_cast<int>(players.size());
}

// The `::` picks the free function; without it the name would find this member.
void OnlineChallengeScene::searchScores() {
    ::searchScores(players, board->forThisView(std::bind_front(&OnlineChallengeScene::refreshScores, this)));
}

void OnlineChallengeScene::refreshScores(const ListedPlayers& scored) {
    if (layerThis != this)
        return;
    reloadTableChallenges(scored);
}

void OnlineChallengeScene::reloadTableChallenges(const ListedPlayers& scored) {
    hideLoadingAlert();
    std::vector<Ref<Node>> rows = playerRows(scored);
    // Added after the players, so the invitation is the last row, and the only one when no friend
    // is listed.
    if (tab == FinderTab::Facebook)
        rows.push_back(invitationRow());
    board->showList(make<TableViewLayer>(std::move(rows), nullptr, this), 3);
}
