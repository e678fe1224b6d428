#pragma once

#include "backend/Json.h"
#include "engine/TextBox.h"
#include "online/ListedPlayer.h"
#include "online/TableViewLayer.h"

#include <set>

class BottomBar;
class ListBoard;
class MiniProfile;
class ShopLayer;

enum class FinderTab { Facebook = 3, Favourites, All, Name, Rival };

/// The player search: Facebook friends, favourites, a random page of everybody, or a typed name, to be challenged.
class OnlineChallengeScene : public Layer {
public:
    static Ref<Scene> scene();

    OnlineChallengeScene();

    void update(Seconds elapsed) override;
    void onBackKey() override { main(); }

private:
    // The screen (OnlineChallengeScene.cpp)
    void buildBoards();
    void buildSearchBar();
    void buildBottomBar();

    void goToTab(FinderTab pressed);
    void updateTabVisibility();
    void openSearch();
    void showSearchPrompt();

    void main();
    void home();
    void completeProfile();
    void slideOutThen(float boardsX, float barX, Callback goOn);

    // The lists (OnlineChallengeSceneLists.cpp)
    /// Learns who already has a challenge with the player, then shows the current tab without them.
    void searchChallengesID();
    void noteChallenged(const Json& challenges, std::string_view otherUser);

    void getFBFriends();
    void getFavoritePlayers();
    void countAndGetAllPlayers();
    void getSearchPlayers();
    void searchAccounts(const std::string& query, int skip = 0);
    void refreshData(const Json& accounts);
    void reloadTableChallenges(const ListedPlayers& scored);
    void onRowTapped(std::size_t row, TableViewLayer::Half half);

    FinderTab tab = FinderTab::Facebook;
    bool buttonsEnabled = true;
    std::set<std::string> challengedIds;
    ListedPlayers players;

    ListBoard* board = nullptr;
    MiniProfile* profile = nullptr;
    Label* searchLabel = nullptr;
    TextBox* searchBox = nullptr;
    BottomBar* bar = nullptr;
    ShopLayer* shop = nullptr;
};
