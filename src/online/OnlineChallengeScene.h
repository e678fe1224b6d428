#pragma once

#include "backend/Json.h"
#include "engine/TextBox.h"
#include "online/ListedPlayer.h"
#include "online/OnlineSceneRival.h"
#include "online/TableViewLayer.h"

#include <set>

class BottomBar;
class MiniProfile;
class ShopLayer;

enum class FinderTab { Facebook = 3, Favourites, All, Name, Rival };

/// The player search: Facebook friends, favourites, a random page of everybody, or a typed name, to be challenged.
class OnlineChallengeScene : public OnlineSceneRival {
public:
    static Ref<Scene> scene();

    OnlineChallengeScene();
    ~OnlineChallengeScene() override;

    void update(Seconds elapsed) override;
    void onBackKey() override { main(); }
    /// A row of this screen's lists accepts its challenge through it.
    using OnlineSceneRival::createGame;

    /// The live search: null once it has handed over to another screen, so that the replies that come later are
    /// dropped.
    static OnlineChallengeScene* layerThis;
    /// How many player rows are held.
    static int m_iIDListChallenges;

private:
    friend class TableViewLayer;

    // The screen (OnlineChallengeScene.cpp)
    void buildBoards();
    void buildSearchBar();
    void buildBottomBar();

    // The three tab buttons are named after the lobby's, whose places they have.
    void goToTabMatches() { goToTab(FinderTab::Facebook); }
    void goToTabRequests() { goToTab(FinderTab::Favourites); }
    void goToTabStadistics() { goToTab(FinderTab::All); }
    void goToTabSearch() { goToTab(FinderTab::Name); }
    void goToTab(FinderTab pressed);
    void updateTabVisibility();
    void openSearch();
    void showSearchPrompt();

    // The rival view's button; the rest of the view is shared with the lobby (OnlineSceneRival).
    void challengePofile();
    void onEndCreateChallenge(bool ok);

    // So are the bar's: here `main` leads back to the lobby, and `challenge` is the Home button.
    void main();
    void shop();
    void challenge();
    void completeProfile();
    void slideOutThen(float boardsX, float barX, Callback goOn);
    void goToMain();
    void goToProfile();
    void leaveFor(Ref<Scene> next, Seconds fade = {}) override;

    // The lists (OnlineChallengeSceneLists.cpp)
    /// Learns who already has a challenge with the player, then shows the current tab without them.
    void searchChallengesID() { searchChallengesSend(); }
    void searchChallengesSend();
    void refreshchallengesSend(bool ok, const Json& reply);
    void searchChallengesRecieved();
    void refreshchallengesRecieved(bool ok, const Json& reply);
    void noteChallenged(const Json& challenges, std::string_view otherUser);

    void getFBFriends();
    void endFacebookFriends(const Json& accounts);
    void getFavoritePlayers();
    void endFavorites(const Json& accounts);
    void countAndGetAllPlayers();
    void countAllPlayers(bool ok, long count);
    void getAllPlayers(int skip);
    void endAll(const Json& accounts);
    void getSearchPlayers();
    void endSearchName(const Json& accounts);

    /// A search that fails finds no accounts.
    using AccountsHandler = void (OnlineChallengeScene::*)(const Json& accounts);
    void searchAccounts(const std::string& query, AccountsHandler handler, int skip = 0);
    void refreshData(const Json& accounts);
    void searchScores();
    void refreshScores(const ListedPlayers& scored);
    void reloadTableChallenges(const ListedPlayers& scored);

    FinderTab tab = FinderTab::Facebook;
    bool buttonsEnabled = true;
    std::set<std::string> challengedIds;
    ListedPlayers players;

    MiniProfile* profile = nullptr;
    Label* searchLabel = nullptr;
    TextBox* searchBox = nullptr;
    BottomBar* bar = nullptr;
    ShopLayer* shopLayer = nullptr;
};
