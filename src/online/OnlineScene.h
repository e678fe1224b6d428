#pragma once

#include "online/Documents.h"
#include "online/ListedPlayer.h"
#include "online/TableViewLayer.h"

class BottomBar;
class ListBoard;
class OwnStats;
class ShopLayer;

enum class LobbyTab { InProgress, Requests, Stats, Rival = 7 };

/// The online lobby: the player's running matches, open challenges and statistics.
class OnlineScene : public Layer {
public:
    static Ref<Scene> scene(LobbyTab firstTab = LobbyTab::InProgress);

    explicit OnlineScene(LobbyTab firstTab);

    void update(Seconds elapsed) override;
    void onBackKey() override { main(); }

private:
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

    void main();
    void shop();
    void buyCoins();
    void challenge();
    void editProfile();
    void slideOutThen(Callback goOn);
    void goToMain();
    void goToChallenge();
    void goToProfileScene();
    void leaveFor(Ref<Scene> next, Seconds fade = {});

    // The lists (OnlineSceneLists.cpp). Each load is a chain of replies that ends in reloadTable.
    void searchMatchYourTurn();
    void refreshMatchesYourTurn(bool ok, const Json& reply);
    void searchMatchNoYourTurn();
    void refreshMatchesNoYourTurn(bool ok, const Json& reply);
    void searchChallengesRecieved();
    void refreshchallengesRecieved(bool ok, const Json& reply);
    void searchChallengesSend();
    void refreshchallengesSend(bool ok, const Json& reply);

    using ReplyHandler = void (OnlineScene::*)(bool, const Json&);
    void search(std::string_view collection, const std::string& query, ReplyHandler handler);
    void addRow(ListedPlayer player, const Json& document);
    void searchScoresAndShow();
    void reloadTable(const ListedPlayers& scored);

    void onRowTapped(std::size_t row, TableViewLayer::Half half);
    void playGame(const MatchDocument& match);
    void createGame(const ChallengeDocument& accepted);

    LobbyTab tab;
    bool buttonsEnabled = true;
    ListedPlayers players;
    std::vector<Json> documents; ///< The match or the challenge behind each of `players`.

    ListBoard* board = nullptr;
    BottomBar* bar = nullptr;
    ShopLayer* shopLayer = nullptr;
    Ref<OwnStats> stats;
};
