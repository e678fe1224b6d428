#pragma once

#include "online/Documents.h"
#include "online/ListedPlayer.h"
#include "online/OnlineSceneRival.h"
#include "online/TableViewLayer.h"

class BottomBar;
class OwnStats;
class ShopLayer;

enum class LobbyTab { InProgress, Requests, Stats, Rival = 7 };

/// The online lobby: the player's running matches, open challenges and statistics.
class OnlineScene : public OnlineSceneRival {
public:
    static Ref<Scene> scene(LobbyTab firstTab = LobbyTab::InProgress);

    explicit OnlineScene(LobbyTab firstTab);
    ~OnlineScene() override;

    void update(Seconds elapsed) override;
    void onBackKey() override { main(); }
    /// A row of this screen's lists accepts its challenge through it.
    using OnlineSceneRival::createGame;

    /// The live lobby: null once it has handed over to another screen, so that the replies that come later are
    /// dropped.
    static OnlineScene* layerThis;
    /// How many rows the match list and the challenge list hold.
    static int m_iIDList;
    static int m_iIDListChallenges;

private:
    friend class TableViewLayer;

    // The screen (OnlineScene.cpp)
    void buildBoard();
    void updateProfilePlayer();
    void buildBottomBar();
    void warnOfExpiryOnce();

    void goToTabMatches() { goToTab(LobbyTab::InProgress); }
    void goToTabRequests() { goToTab(LobbyTab::Requests); }
    void goToTabStadistics() { goToTab(LobbyTab::Stats); }
    void goToTab(LobbyTab pressed);
    void updateTabVisibility();

    // The rival view's button (the rest of the view is OnlineSceneRival's), and the coin sparkles of the Stats tab.
    /// Everyone listed here already has a match or a challenge with the player, so there is nothing to ask.
    void challengePofile() {}
    void runActionCoinsStar01();
    void runActionCoinsStar02();

    void main();
    void shop();
    void buyCoins();
    void challenge();
    void editProfile();
    void slideOutThen(Callback goOn);
    void goToMain();
    void goToChallenge();
    void goToProfileScene();
    void leaveFor(Ref<Scene> next, Seconds fade = {}) override;

    // The lists (OnlineSceneLists.cpp). Each load is a chain of replies that ends in reloadTable.
    void searchMatchYourTurn();
    void refreshMatchesYourTurn(bool ok, const Json& reply);
    void searchMatchNoYourTurn();
    void refreshMatchesNoYourTurn(bool ok, const Json& reply);
    void searchChallengesRecieved();
    void refreshchallengesRecieved(bool ok, const Json& reply);
    void searchChallengesSend();
    void refreshchallengesSend(bool ok, const Json& reply);

    void searchScoresMatches() { searchScores(&OnlineScene::refreshScoresMatches); }
    void refreshScoresMatches(const ListedPlayers& scored) { reloadTableMatches(scored); }
    void searchScoresChallenges() { searchScores(&OnlineScene::refreshScoresChallenges); }
    void refreshScoresChallenges(const ListedPlayers& scored) { reloadTableChallenges(scored); }
    void reloadTableMatches(const ListedPlayers& scored) { reloadTable(LobbyTab::InProgress, scored); }
    void reloadTableChallenges(const ListedPlayers& scored) { reloadTable(LobbyTab::Requests, scored); }

    using ReplyHandler = void (OnlineScene::*)(bool, const Json&);
    void search(std::string_view collection, const std::string& query, ReplyHandler handler);
    /// Each load counts its rows from zero.
    void startList(int& rowCount);
    void addRow(ListedPlayer player, const Json& document);
    using ScoresHandler = void (OnlineScene::*)(const ListedPlayers&);
    void searchScores(ScoresHandler handler);
    void reloadTable(LobbyTab loaded, const ListedPlayers& scored);

    /// For a list's row, after the row's match is made the current one.
    void playGame(const MatchDocument& match);
    LobbyTab tab;
    bool buttonsEnabled = true;
    ListedPlayers players;
    std::vector<Json> documents; ///< The match or the challenge behind each of `players`.
    int* rowCount = &m_iIDList;  ///< The count of the list being loaded.

    BottomBar* bar = nullptr;
    ShopLayer* shopLayer = nullptr;
    Ref<OwnStats> stats;
};
