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

void FacebookInvite() {
    BackendSDKFacebook::sharedFacebook().dialog("apprequests",
                                                {{"app_id", GameApplication::get().settings.facebookAppId},
                                                 {"message", Localization::get().getFacebookInviteText()}},
                                                [](const Json&) {});
}

} // namespace

void OnlineChallengeScene::searchChallengesID() {
    const auto refreshchallengesRecieved = guard([this](bool, const Json& received) {
        noteChallenged(received, "user2");
        updateTabVisibility();
    });
    const auto refreshchallengesSend = guard([this, refreshchallengesRecieved](bool ok, const Json& sent) {
        noteChallenged(sent, "user1");
        if (ok)
            BackendSDKData::search(Collection::CHALLENGES, QueryByUser1(DataOnlineCache::idOnlineBackend),
                                   refreshchallengesRecieved);
        else
            updateTabVisibility();
    });
    BackendSDKData::search(Collection::CHALLENGES, QueryByUser2(DataOnlineCache::idOnlineBackend),
                           refreshchallengesSend);
}

void OnlineChallengeScene::noteChallenged(const Json& challenges, std::string_view otherUser) {
    for (const Json& challenge : challenges.elements())
        if (challengedIds.size() < MAX_LISTED)
            challengedIds.insert(challenge.text(otherUser));
}

void OnlineChallengeScene::getFBFriends() {
    searchAccounts(
        QueryAccountsByFacebookIds(std::span(DataOnlineCache::FBFriends).first(DataOnlineCache::FBNumFriends)));
}

void OnlineChallengeScene::getFavoritePlayers() {
    if (const auto ids = favouriteIds(); ids.empty())
        refreshData({});
    else
        searchAccounts(QueryAccountsByIds(ids));
}

void OnlineChallengeScene::countAndGetAllPlayers() {
    BackendSDKUser::count("", board->forThisView([this](bool ok, long count) {
        const int lastPage =
            static_cast<int>(std::clamp<long>(count, ACCOUNT_SEARCH_LIMIT, INT_MAX)) - ACCOUNT_SEARCH_LIMIT;
        const int skip = ok ? engine::random().between(0, lastPage) : 0;
        searchAccounts(QueryAccountsExceptUser(DataOnlineCache::idOnlineBackend), skip);
    }));
}

void OnlineChallengeScene::getSearchPlayers() {
    searchAccounts(QueryAccountsByName(searchLabel->text()));
}

void OnlineChallengeScene::searchAccounts(const std::string& query, int skip) {
    BackendSDKUser::search(query, ACCOUNT_SEARCH_LIMIT, "", skip,
                           board->forThisView([this](bool, const Json& accounts) { refreshData(accounts); }));
}

void OnlineChallengeScene::refreshData(const Json& accounts) {
    players.clear();
    for (const Json& account : accounts.elements())
        if (!challengedIds.contains(account.text("_id")) && players.size() < MAX_LISTED)
            players.push_back({account.text("_id"), account["profile"].text("name"), ListedPlayer::State::Challenge});

    if (!players.empty() || tab == FinderTab::All || tab == FinderTab::Name)
        searchScores(players, board->forThisView(std::bind_front(&OnlineChallengeScene::reloadTableChallenges, this)));
    else if (tab == FinderTab::Favourites)
        board->showStatus("NO FAVORITES");
    else if (DataOnlineCache::bLoginFacebook)
        reloadTableChallenges(players);
    else
        board->showStatus("NO FACEBOOK CONNECT");
}

void OnlineChallengeScene::reloadTableChallenges(const ListedPlayers& scored) {
    hideLoadingAlert();
    std::vector<Ref<Node>> rows = playerRows(scored);
    if (tab == FinderTab::Facebook)
        rows.push_back(invitationRow());
    board->showList(std::move(rows), std::bind_front(&OnlineChallengeScene::onRowTapped, this));
}

void OnlineChallengeScene::onRowTapped(std::size_t row, TableViewLayer::Half half) {
    if (row == players.size()) {
        FacebookInvite();
    } else if (half == TableViewLayer::Half::Left) {
        board->rival->setRival(players[row]);
        tab = FinderTab::Rival;
        updateTabVisibility();
    } else {
        sendChallenge(players[row].id, players[row].name, guard([this](bool ok) {
                          if (ok)
                              searchChallengesID();
                      }));
    }
}
