/*
 * Drives the player search in the running game and checks its list against what the service
 * stores. Accounts are created first, Ann logs in, and openSearch goes from the lobby to the
 * search, where the tests act through tabs, rows, the search field and the rival view. Results are
 * read from the screen, or asked of the service as Ann through challengedByAnn. Bob is created by
 * the fixture, so he is a candidate in each game test here. The ListAdapter test at the end needs
 * no game and checks a plain mapping.
 */
#include "online/TableViewLayer.h"
#include "support/ListTest.h"

#include <set>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

class PlayerSearch : public ListTest {
protected:
    // Needs the lobby on screen, so logIn comes first. The two seconds let the new screen settle
    // before its parts are tapped or measured.
    void openSearch() {
        game->tapBottomBar(1);
        game->waitForScreen("OnlineChallengeScene");
        game->wait(2);
    }

    void searchFor(const std::string& name) {
        game->tap("BuscadorBig.png");
        game->type(name);
        game->enter();
        game->wait(0.5);
    }

    // A challenge stores its sender as user2 and the one challenged as user1. Asking for Ann's id
    // as user2 therefore gives the names of those she challenged; cat, who challenged Ann, does
    // not appear.
    Texts challengedByAnn() { return ann.search("/data/challenges", "{'user2':'" + ann.id + "'}").each("/user1name"); }

    Peer& bob = addPeer("bob", {.score = 1800});
};

} // namespace

TEST_F(PlayerSearch, LeavesOutWhoeverHasAChallengeWithThePlayer) {
    addPeer("cat").challenge(ann);
    ann.challenge(addPeer("dan"));
    addPeer("eve");
    logIn(ann);
    openSearch();
    // The search opens on the Facebook tab, and Ann has logged in without Facebook.
    EXPECT_TRUE(game->sees("NO FACEBOOK CONNECT"));

    openTab("All");
    EXPECT_THAT(rows(), ElementsAre("bob 1,800 Challenge", "eve 1,000 Challenge"));
    // The right half sends the challenge. Bob then falls under the same rule as cat and dan, and
    // his row goes without the tab being opened again.
    tapRow("bob", RIGHT_HALF);
    EXPECT_THAT(challengedByAnn(), ElementsAre("dan", "bob"));
    EXPECT_THAT(rows(), ElementsAre("eve 1,000 Challenge"));
    EXPECT_FALSE(game->view().busy);
}

TEST_F(PlayerSearch, AllShowsARandomPageWhichItsOwnTabKeeps) {
    for (int i = 0; i < 24; ++i)
        ServiceClient(service, "player" + std::to_string(i));
    logIn(ann);
    openSearch();

    std::set<Texts> pages;
    // Going to Favorites and back may draw another page, but tapping All while it is open must
    // leave the rows as they are.
    for (int visit = 0; visit < 5; ++visit) {
        openTab("Favorites");
        openTab("All");
        const Texts page = rows();
        openTab("All");
        EXPECT_EQ(rows(), page);
        pages.insert(page);
    }
    // Two random draws can coincide, so one differing page among the five visits is enough.
    EXPECT_GT(pages.size(), 1u);
}

TEST_F(PlayerSearch, FindsANameCutToFifteenCharacters) {
    addPeer("fifteen-letters");
    logIn(ann);
    openSearch();

    searchFor("fifteen-letters and more");
    EXPECT_THAT(rows(), ElementsAre("fifteen-letters 1,000 Challenge"));

    // The quotes must be taken as part of the name. If they ended the string in the query, bob
    // could be found as a second name.
    searchFor("x','bob");
    EXPECT_THAT(rows(), IsEmpty());
    pull(40);
    EXPECT_TRUE(game->sees("Drop to refresh. . ."));
    release();
    EXPECT_TRUE(game->sees("NO USERS"));
}

TEST_F(PlayerSearch, TheRivalViewChallengesAnyoneButThePlayer) {
    logIn(ann);
    openSearch();

    // Ann can find herself, but neither her rival view nor her row may create a challenge or leave
    // the screen busy.
    searchFor("ann");
    game->tap("View Profile");
    game->tap("Challenge");
    searchFor("ann");
    game->tap("Challenge");
    EXPECT_THAT(challengedByAnn(), IsEmpty());
    EXPECT_FALSE(game->view().busy);

    searchFor("bob");
    game->tap("View Profile");
    game->tap("Challenge");
    game->tap("Challenge");
    EXPECT_THAT(challengedByAnn(), ElementsAre("bob")) << "the second is the open one";
}

TEST_F(PlayerSearch, TheRivalViewReadsTheStandingAgainOnceItsChallengeIsStored) {
    logIn(ann);
    openSearch();
    searchFor("bob");
    game->tap("View Profile");
    game->wait(1);

    // Called to empty the log, so that the calls collected below are those made after the tap.
    game->host();
    game->tap("Challenge");
    game->wait(1);
    Texts calls;
    for (const std::string& line : game->host().log)
        if (line.starts_with("[Api Call]"))
            calls.push_back(line);
    // The order matters: the profile is read after the challenge is created, and nothing else is
    // asked for.
    EXPECT_THAT(calls, ElementsAre(HasSubstr("/data/challenges/create"), HasSubstr("/data/userprofiles/search")));
    EXPECT_THAT(game->view().texts(), IsSupersetOf({"bob", "1,800"}));
}

TEST_F(PlayerSearch, TheFavouriteSwitchStandsWhollyInTheWindowWhileTheViewComesIn) {
    logIn(ann);
    openSearch();
    searchFor("bob");
    game->tap("View Profile");
    // Taken at once after the tap, so a switch that slid in with the view would differ from it in
    // the later ticks.
    const Shown first = game->find("ContenedorFavoritos.png");
    for (int tick = 1; tick <= 10; ++tick) {
        game->wait(0.2);
        const Shown box = game->find("ContenedorFavoritos.png");
        EXPECT_NEAR(box.at.x, first.at.x, 0.01) << "after " << tick * 0.2 << " s";
        EXPECT_NEAR(box.at.y, first.at.y, 0.01) << "after " << tick * 0.2 << " s";
        // The left side is the box's right edge, and twice the centre is the full width of the
        // window.
        EXPECT_LE(box.at.x + box.size.width / 2, 2 * game->windowCentre().x) << "after " << tick * 0.2 << " s";
    }
    game->tap("ContenedorFavoritos.png");
    EXPECT_TRUE(game->sees("Tick.png"));
}

TEST_F(PlayerSearch, RemovedFavouritesStayOutOfTheQuery) {
    addPeer("cat");
    logIn(ann);
    openSearch();
    const auto toggleFavourite = [this](std::string_view name) {
        openTab("All");
        tapRow(name, LEFT_HALF);
        game->tap("ContenedorFavoritos.png");
        openTab("Favorites");
    };

    toggleFavourite("bob");
    toggleFavourite("cat");
    toggleFavourite("bob");
    EXPECT_THAT(rows(), ElementsAre("cat 1,000 Challenge"));

    tapRow("cat", LEFT_HALF);
    game->tap("Tick.png");
    // No wait follows this tap, so the message cannot depend on an answer from the service.
    game->tap(game->find("Favorites").at);
    EXPECT_TRUE(game->sees("NO FAVORITES")) << "known at once, with nothing left to ask for";
}

TEST_F(PlayerSearch, FacebookFriendsAreFollowedByTheInvitation) {
    logInWithFacebook("100", "Fay");
    game.reset();
    TempDir otherDevice;
    options.dataDirectory = otherDevice.path();
    // Gus has two friends, but no account belongs to 999, so Fay's is the one row. The invitation
    // is on screen without being counted by rows().
    logInWithFacebook("200", "Gus", {"100", "999"});
    openSearch();
    EXPECT_THAT(rows(), ElementsAre("Fay 1,000 Challenge"));

    for (const float half : {LEFT_HALF, RIGHT_HALF}) {
        game->host();
        tapRow("Invite", half);
        EXPECT_THAT(game->host().calls, Contains(IsSupersetOf({HasSubstr("apprequests"), HasSubstr("I'm Playing")})));
    }

    tapRow("Fay", RIGHT_HALF);
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_TRUE(game->sees("Invite"));
    // The game ends here because otherDevice, which holds its data, is destroyed with this body,
    // before the fixture's members.
    game.reset();
}

TEST_F(PlayerSearch, TheOpenStoreCoversTheSearchBar) {
    logIn(ann);
    openSearch();
    const Shown searchBar = game->find("BuscadorBig.png");
    game->tapBottomBar(0);
    game->wait(2);
    game->host();
    game->tap(searchBar.at);
    EXPECT_EQ(game->host().countCalls("showKeyboard"), 0);
}

TEST(ListAdapter, AnswersTheRightHalfOfARowByItsStateForEitherOwner) {
    using enum TableViewLayer::Answer;
    using State = ListedPlayer::State;
    // YourTurn and Challenge share one answer, so whoever receives it must tell the two apart by
    // other means.
    const std::pair<State, TableViewLayer::Answer> cases[] = {{State::Waiting, Nothing},
                                                              {State::Accept, Accept},
                                                              {State::Challenge, Challenge},
                                                              {State::YourTurn, Challenge}};
    for (const auto& [state, answer] : cases)
        EXPECT_EQ(TableViewLayer::answerOf(state), answer) << static_cast<int>(state);
}
