#pragma once

#include "backend/Json.h"
#include "core/Game.h"
#include "engine/TableView.h"
#include "online/ListedPlayer.h"

class OnlineChallengeScene;
class OnlineScene;

/// The list of the lobby and of the player search. It fades its rows in, and gives a tap its meaning by the owner's
/// tab, the row and the half of the row that was tapped.
class TableViewLayer : public TableView {
public:
    enum class Half { Left, Right };
    /// How far the list has been pulled down: too little to notice, a little, or far enough to refresh it.
    enum class Pull { None, Begun, Full };
    /// What the right half of a challenge row does, by the row's state, whichever screen owns the list.
    enum class Answer { Nothing, Accept, Challenge };

    /// One of the two owners is null.
    TableViewLayer(std::vector<Ref<Node>> rows, OnlineScene* lobby, OnlineChallengeScene* finder);

    Pull pull() const;

    static Answer answerOf(ListedPlayer::State state);

    /// The reply to a challenge sent from a row: the owner, while it is live, learns who is challenged now.
    static void onEndCreateChallenge(bool ok);
    static void FacebookInvite();
    static void onRequestFacebookDialogCallback(const Json&) {}

    /// The owner of the list made last; the other is null. An owner that goes clears itself.
    static OnlineScene* m_pParent;
    static OnlineChallengeScene* m_pParentChallenges;

private:
    static OnlineScene* liveLobby();
    static OnlineChallengeScene* liveFinder();

    void tableCellTouched(std::size_t cell, Half half);
    static void onLobbyRow(OnlineScene& lobby, std::size_t cell, Half half);
    static void onFinderRow(OnlineChallengeScene& finder, std::size_t cell, Half half);
    /// Either owner shows another player's standing in place of its list.
    template <class Owner>
    static void showRival(Owner& owner, const ListedPlayer& player);
    /// The right half of a challenge row. A row of the player search has no challenge yet, so its id is empty.
    static void answerRow(const ListedPlayer& row, const std::string& challengeId);

    float restOffset;
};
