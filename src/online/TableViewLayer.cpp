/*
 * Turns a tap on a row into an action. The cell and the tapped half go to the owner that is still
 * live, lobby or finder, whose tab and players decide what happens: the left half shows the rival,
 * the right half plays, accepts or challenges. The owners are static, so replies that come later
 * can find them without this list. The opponent and the match to create pass on through the shared
 * fields of DataOnlineCache.
 */
#include "online/TableViewLayer.h"

#include "backend/BackendSDKFacebook.h"
#include "core/GameApplication.h"
#include "core/Localization.h"
#include "online/Documents.h"
#include "online/ListBoard.h"
#include "online/OnlineChallengeScene.h"
#include "online/OnlineScene.h"

OnlineScene* TableViewLayer::m_pParent = nullptr;
OnlineChallengeScene* TableViewLayer::m_pParentChallenges = nullptr;

// The offset right after the base has laid out the rows is the rest position from which pull
// measures.
TableViewLayer::TableViewLayer(std::vector<Ref<Node>> rows, OnlineScene* lobby, OnlineChallengeScene* finder)
    : TableView({blankRow()->width(), 220}, std::move(rows)), restOffset(offset()) {
    m_pParent = lobby;
    m_pParentChallenges = finder;
    onRowShown = [](Node& row) { fadeInTree(row, false); };
    onRowTouched = [this](int cell, Vec2 point) {
        DataCache::XTouchCell = static_cast<int>(point.x);
        // The cut to whole points comes first: with a centre of 160, a tap at 159.8 counts as 159
        // and is left, while 160 is right.
        const bool left = static_cast<float>(DataCache::XTouchCell) < DataCache::WIN_WIDTH_CENTER;
        tableCellTouched(static_cast<std::size_t>(cell), left ? Half::Left : Half::Right);
    };
}

// The limits belong to the lower step: a distance of 10 is still None, and 30 is still Begun.
TableViewLayer::Pull TableViewLayer::pull() const {
    const float distance = restOffset - offset();
    return distance > 30 ? Pull::Full : distance > 10 ? Pull::Begun : Pull::None;
}

TableViewLayer::Answer TableViewLayer::answerOf(ListedPlayer::State state) {
    switch (state) {
    case ListedPlayer::State::Waiting: return Answer::Nothing;
    case ListedPlayer::State::Accept: return Answer::Accept;
    default: return Answer::Challenge;
    }
}

// The kept pointer is only compared with the live scene before use, never followed, so one left
// from an earlier scene yields null.
OnlineScene* TableViewLayer::liveLobby() {
    return m_pParent && m_pParent == OnlineScene::layerThis ? m_pParent : nullptr;
}

OnlineChallengeScene* TableViewLayer::liveFinder() {
    return m_pParentChallenges && m_pParentChallenges == OnlineChallengeScene::layerThis ? m_pParentChallenges
                                                                                         : nullptr;
}

void TableViewLayer::tableCellTouched(std::size_t cell, Half half) {
    if (OnlineScene* lobby = liveLobby())
        onLobbyRow(*lobby, cell, half);
    else if (OnlineChallengeScene* finder = liveFinder())
        onFinderRow(*finder, cell, half);
}

void TableViewLayer::onLobbyRow(OnlineScene& lobby, std::size_t cell, Half half) {
    // The lobby's list starts with a spacer behind the rank plaque.
    if (cell == 0 || cell > lobby.players.size())
        return;
    // Players and documents share this index: cell 1 is the first of both.
    const std::size_t row = cell - 1;
    if (lobby.tab != LobbyTab::InProgress && lobby.tab != LobbyTab::Requests)
        return;
    if (half == Half::Left)
        showRival(lobby, lobby.players[row]);
    else if (lobby.tab == LobbyTab::InProgress)
        lobby.playGame(MatchDocument::fromJson(lobby.documents[row]));
    else
        answerRow(lobby.players[row], lobby.documents[row].text("_id"));
}

// With five friends, cells 0 to 4 are players and cell 5 invites, whichever half is tapped. On
// another tab cell 5 would do nothing.
void TableViewLayer::onFinderRow(OnlineChallengeScene& finder, std::size_t cell, Half half) {
    // Below the Facebook friends, the last row invites more of them.
    if (finder.tab == FinderTab::Facebook && cell == finder.players.size())
        return FacebookInvite();
    if (cell >= finder.players.size())
        return;
    const ListedPlayer row = finder.players[cell];
    if (half == Half::Right)
        return answerRow(row, "");
    showRival(finder, row);
    finder.board->rival->offerChallenge(row.state != ListedPlayer::State::Waiting);
}

// LobbyTab and FinderTab are separate types, so decltype picks the Rival of the owner's own. The
// rival is set before the tab that shows it.
template <class Owner>
void TableViewLayer::showRival(Owner& owner, const ListedPlayer& player) {
    owner.setRival(player);
    owner.tab = decltype(owner.tab)::Rival;
    owner.updateTabVisibility();
}

void TableViewLayer::answerRow(const ListedPlayer& row, const std::string& challengeId) {
    using Online = DataOnlineCache;
    Online::user2Online = row.id;
    Online::sOnlineName2 = row.name;
    // A turn's result is read from these three, so what an earlier match left must not remain.
    Online::abandon.clear();
    Online::idlose.clear();
    Online::idwon.clear();

    switch (answerOf(row.state)) {
    case Answer::Nothing: return;
    case Answer::Accept:
        // Whoever accepts moves first. That turn creates the match, and removes the challenge.
        Online::idActualGameOnlineBackend.clear();
        // A pushed chat line is shown only if its id equals this one, so the former match's chat
        // no longer gets through.
        Online::idChatOnlineActive.clear();
        // These fields are set before createGame is called.
        Online::bNewOnlineMatch = true;
        Online::OnlineBoolDeleteChallenge = true;
        Online::OnlineIDDeleteChallenge = challengeId;
        if (Online::user2Online == Online::idOnlineBackend)
            return;
        // No turn has named the opponent's character yet, but the row's profile has.
        if (row.character)
            DataCache::PLAYER_2_SELECTED = *row.character;
        if (OnlineScene* lobby = liveLobby())
            lobby->createGame();
        else if (OnlineChallengeScene* finder = liveFinder())
            finder->createGame();
        return;
    case Answer::Challenge: sendChallenge(Online::user2Online, Online::sOnlineName2, onEndCreateChallenge); return;
    }
}

// Looks the owner up anew, as the screen may have changed since the tap. After a failure the rows
// stay as they were.
void TableViewLayer::onEndCreateChallenge(bool ok) {
    if (!ok)
        return;
    if (OnlineScene* lobby = liveLobby())
        lobby->searchChallengesRecieved();
    else if (OnlineChallengeScene* finder = liveFinder())
        finder->searchChallengesID();
}

// The dialog's answer goes to an empty callback, so nothing here depends on whether friends were
// invited.
void TableViewLayer::FacebookInvite() {
    BackendSDKFacebook::sharedFacebook().dialog("apprequests",
                                                {{"app_id", GameApplication::get().settings.facebookAppId},
                                                 {"message", Localization::get().getFacebookInviteText()}},
                                                onRequestFacebookDialogCallback);
}
