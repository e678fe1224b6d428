/*
 * Runs the online lobby from login to the scenes it leads to. Matches and challenges are put on
 * the service as Ann, bob or others, Ann logs in, and the tests read the rows, tap their left or
 * right half, and then look at the screen and at what the service still holds. What is uploaded
 * before logIn is in the first list, while later uploads need a refresh or a change of tab.
 * DataCache and DataOnlineCache carry the chosen match, rival and characters between scenes, so
 * some tests preset them with leftovers and check that they are replaced.
 */
#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/Records.h"
#include "support/ListTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

class Lobby : public ListTest {
protected:
    // Drags by 180 units, from 100 on one side of the centre to 80 on the other, then waits for
    // the list to come to rest before its rows are read.
    void scrollToEnd() {
        game->drag(game->windowCentre() - engine::Vec2{0, 100}, game->windowCentre() + engine::Vec2{0, 80});
        game->wait(2);
    }

    Peer& bob =
        addPeer("bob", {.win = 12, .lose = 3, .character = static_cast<int>(CHARACTER::PIRATE_GIRL), .score = 2345});
    // A score below zero is listed as 0, which is why cat's rows read "cat 0".
    Peer& cat = addPeer("cat", {.score = -15});
};

} // namespace

TEST_F(Lobby, ListsOwnTurnsFirstAndLeavesOutMatchesThatThePlayerEnded) {
    // This account has no profile, and its row falls back to a score of 1,000.
    const ServiceClient withoutProfile(service, "dan");
    ann.upload(ann.turnAgainst(cat));
    ann.upload(ann.turnAgainst(withoutProfile.id, "dan"));
    MatchDocument endedByAnn = ann.turnAgainst(bob);
    MatchDocument endedByBob = bob.turnAgainst(ann);
    // Both matches name bob as the winner. The one Ann ended has nothing left for her, but the one
    // bob ended still has his last turn to show, so bob appears exactly once.
    endedByAnn.idwon = endedByBob.idwon = bob.id;
    ann.upload(endedByAnn);
    bob.upload(endedByBob);

    logIn(ann);
    scrollToEnd();
    // Bob's match was uploaded last and still leads, because it is Ann's turn there.
    EXPECT_THAT(rows(), ElementsAre("bob 2,345 Your turn", "cat 0 Waiting. . .", "dan 1,000 Waiting. . ."));
    EXPECT_FALSE(game->sees("No matches"));
}

TEST_F(Lobby, OverlappingLoadsShowEachChallengeOnceNewestReceivedFirst) {
    ann.challenge(addPeer("dan"));
    // Belongs to In Progress, so it must not add a second row for bob under Requests.
    bob.upload(bob.turnAgainst(ann)); // on a challenge of its own
    bob.challenge(ann);
    cat.challenge(ann);
    logIn(ann);

    // The taps follow each other without a wait, so loads are still under way when the next
    // begins. An answer to an earlier load must not add its rows to those of the last one.
    for (const char* tab : {"Requests", "In Progress", "Requests", "Requests"})
        game->tap(game->find(tab).at);
    game->wait(1);
    scrollToEnd();
    // The received challenges come first, cat's being newer than bob's. The one Ann sent to dan
    // follows, though it is the oldest.
    EXPECT_THAT(rows(), ElementsAre("cat 0 Accept", "bob 2,345 Accept", "dan 1,000 Waiting. . ."));

    // Stats is opened while In Progress is still loading, and the late answer must not put bob's
    // match there.
    for (const char* tab : {"In Progress", "Stats"})
        game->tap(game->find(tab).at);
    game->wait(1);
    EXPECT_THAT(rows(), IsEmpty());
}

TEST_F(Lobby, RefreshesOnlyWhenAFullPullIsLetGo) {
    logIn(ann);
    EXPECT_TRUE(game->sees("No matches"));
    // Uploaded after the list was loaded, so bob's row can appear only through a refresh.
    bob.upload(bob.turnAgainst(ann));

    // The threshold lies between 20 and 32 units: this pull changes the hint but loads nothing
    // when let go.
    pull(20);
    EXPECT_TRUE(game->sees("Swipe down in order to refresh. . ."));
    release();
    EXPECT_TRUE(game->sees("No matches"));

    pull(32);
    EXPECT_TRUE(game->sees("Drop to refresh. . ."));
    // Even a full pull loads nothing while it is held; the release starts the load.
    EXPECT_THAT(rows(), IsEmpty());
    release();
    EXPECT_THAT(rows(), ElementsAre("bob 2,345 Your turn"));
}

TEST_F(Lobby, AFailedLoadKeepsLoadingAndDoesNotClaimThereIsNothing) {
    logIn(ann);
    service.kill();
    for (const char* tab : {"Requests", "In Progress"}) {
        openTab(tab);
        // Without an answer the list cannot know whether there are matches, so the loading text
        // has to stay.
        EXPECT_TRUE(game->sees("Loading. . .")) << tab;
        EXPECT_FALSE(game->sees("No matches")) << tab;
    }
}

TEST_F(Lobby, TheLeftHalfShowsTheRivalWhoseFavouriteSwitchStaysInReach) {
    bob.upload(bob.turnAgainst(ann));
    ann.upload(ann.turnAgainst(cat));
    logIn(ann);

    // Just left of the middle, and still the left half. The middle itself, 0, belongs to the right
    // half, as the test of the right half shows.
    tapRow("bob", -0.5);
    game->wait(2);
    EXPECT_THAT(game->view().texts(), IsSupersetOf({"bob", "2,345", "12", "3"}));
    const Shown box = game->find("ContenedorFavoritos.png");
    // The right edge of the switch must stand 85 units from the centre of the plate.
    EXPECT_NEAR(box.at.x + box.size.width / 2 - game->find("BasePerfilRank.png").at.x, 85, 0.1);
    game->tap("ContenedorFavoritos.png");
    EXPECT_TRUE(game->sees("Tick.png"));
    // Favourites are stored as one string in which even a single id is followed by a comma.
    EXPECT_EQ(ann.profile().fav, bob.id + ",");

    openTab("In Progress");
    tapRow("cat", LEFT_HALF);
    // Bob has just become a favourite, so a tick here would be left over from his view.
    EXPECT_FALSE(game->sees("Tick.png"));

    openTab("In Progress");
    tapRow("bob", LEFT_HALF);
    game->tap("Tick.png");
    EXPECT_EQ(ann.profile().fav, "");
}

TEST_F(Lobby, TheRivalsWaitingButtonAsksNothingOfSomeoneWhoHasAMatchAlready) {
    bob.upload(bob.turnAgainst(ann));
    logIn(ann);
    // Noted before the tap, so that a challenge added or removed by it would show in the
    // comparison below.
    const Texts challenges = ann.search("/data/challenges").each("/_id");

    tapRow("bob", LEFT_HALF);
    game->tap("Waiting. . .");
    game->wait(2);
    EXPECT_EQ(game->view().screen, "OnlineScene");
    EXPECT_THAT(game->view().texts(), IsSupersetOf({"bob", "2,345"}));
    EXPECT_EQ(ann.search("/data/challenges").each("/_id"), challenges);
}

TEST_F(Lobby, TheRightHalfOpensTheMatchOrFirstItsLoadout) {
    MatchDocument firstTurn = bob.turnAgainst(ann, 1);
    // Ann has yet to choose a loadout for this match, and the value set here must reach PU_BOARD
    // when the loadout screen opens.
    firstTurn.boardpu = false;
    bob.upload(firstTurn);
    const std::string waiting = ann.upload(ann.turnAgainst(cat));
    logIn(ann);

    tapRow("bob", 0);
    game->waitForScreen("PlayerOnlineScene");
    EXPECT_FALSE(DataCache::PU_BOARD);
    game->wait(1.5);
    game->back();
    game->waitForScreen("OnlineScene");
    game->wait(2);

    // A match waiting for the rival opens directly, without a loadout, and is marked as waiting.
    tapRow("cat", RIGHT_HALF);
    game->waitForScreen("GameScene");
    EXPECT_TRUE(DataOnlineCache::bWaitingTurn);
    EXPECT_EQ(DataOnlineCache::idActualGameOnlineBackend, waiting);
}

TEST_F(Lobby, ADamagedMatchIsReportedBeforeAnyLoadoutIsChosenAndWithdrawn) {
    MatchDocument match = bob.turnAgainst(ann, 1);
    // Leaves board data of a length that cannot be read. As this is a first turn, the loadout
    // would normally come next, and the damage must be reported before that.
    match.sOnlineDataBoard.resize(40);
    bob.upload(match);

    logIn(ann).host();
    tapRow("bob", RIGHT_HALF);
    // No change of screen is expected, so there is nothing to wait for but time.
    game->wait(5);
    EXPECT_EQ(game->host().countCalls("messageBox"), 1);
    EXPECT_EQ(game->screen(), "OnlineScene");
    EXPECT_EQ(bob.documents("matches").size(), 0u);
}

TEST_F(Lobby, ATurnThatEndsOnATouchThatAppliedNothingIsDamaged) {
    // No device records such a touch: it would pass the turn without a line.
    MatchDocument turn = bob.turnAgainst(ann);
    turn.sOnlineDataLastMoves = LastMovesRecord{{{.square = {2, 3}}}}.format();
    bob.upload(turn);
    logIn(ann).host();

    tapRow("bob", RIGHT_HALF);
    // Unlike an unreadable board, this damage is noticed once the game scene has opened, which
    // then leads back to the lobby.
    game->waitForScreen("GameScene");
    game->waitForScreen("OnlineScene");
    EXPECT_EQ(game->host().countCalls("messageBox"), 1);
    EXPECT_EQ(bob.documents("matches").size(), 0u);
}

TEST_F(Lobby, OnlyAReceivedChallengeIsAcceptedAndItsSenderBecomesPlayerTwo) {
    const std::string challenge = bob.challenge(ann);
    ann.challenge(cat);
    logIn(ann);
    DataOnlineCache::idPlayer2 = ann.id; // As after a match that Ann played as blue.
    openTab("Requests");

    // Ann sent this challenge herself, so its row is waiting and a tap must not accept it. Both
    // challenges are still stored afterwards.
    tapRow("cat", RIGHT_HALF);
    EXPECT_EQ(game->screen(), "OnlineScene");
    EXPECT_EQ(DataOnlineCache::user2Online, cat.id) << "the row's player is noted, and nothing is sent";
    EXPECT_EQ(ann.documents("challenges").size(), 2u);

    tapRow("bob", RIGHT_HALF);
    game->waitForScreen("SelectWorldScene");
    // Replaces the id of Ann set above; left in place, it would make her the rival in her own
    // match.
    EXPECT_EQ(DataOnlineCache::idPlayer2, bob.id);
    EXPECT_EQ(DataOnlineCache::OnlineIDDeleteChallenge, challenge);
    EXPECT_TRUE(DataOnlineCache::bNewOnlineMatch);
}

TEST_F(Lobby, TheMatchOfAnAcceptedChallengeShowsTheChallengersCharacterFromItsFirstTurn) {
    bob.challenge(ann);
    logIn(ann);
    DataCache::PLAYER_2_SELECTED = DataOnlineCache::characterSkin; // As after a match that Ann played as blue.
    openTab("Requests");
    tapRow("bob", RIGHT_HALF);
    game->waitForScreen("SelectWorldScene");
    game->tap("Next");
    game->waitForScreen("PlayerOnlineScene");
    game->wait(1.5);
    game->tapBottomBar(1);
    game->waitForScreen("GameScene");
    game->wait(4);

    // Returns the image of the first portrait whose centre lies within the given plate, or an
    // empty string if there is none, which fails the comparison.
    const auto portraitBeside = [this](std::string_view card) {
        const Shown plate = game->find(card);
        for (const Shown& node : game->view().nodes)
            if (node.image.ends_with("Interfaz.png") || node.image.starts_with("Player"))
                if (std::abs(node.at.y - plate.at.y) < plate.size.height / 2 &&
                    std::abs(node.at.x - plate.at.x) < plate.size.width / 2)
                    return node.image;
        return std::string();
    };
    EXPECT_EQ(portraitBeside("CartelPerfil.png"), "Player2.png") << "Ann's own spaceman";
    EXPECT_EQ(portraitBeside("CartelAdversario.png"), "PirateGirlInterfaz.png");
}

TEST_F(Lobby, StarsAndStatsFollowTheProfile) {
    logIn(addPeer("dan", {.win = 1200, .lose = 7, .coins = 4500, .score = 1500}));
    EXPECT_TRUE(game->sees("EstrellaRango1.png"));
    EXPECT_FALSE(game->sees("EstrellaRango2.png"));

    openTab("Stats");
    // The coins are shown without a thousands separator, unlike the score and the wins.
    EXPECT_THAT(game->view().texts(), IsSupersetOf({"dan", "1,500", "1,200", "7", "4500"}));
    game->tap("Buy coins");
    game->wait(2);
    // Stands in for the platform's report of a watched video, which adds 250 coins: 4500 becomes
    // 4750.
    game->native("nativegetCoinsViewVideo");
    game->tap("AspaShop.png");
    game->wait(1.5);
    EXPECT_TRUE(game->sees("4750"));
}

TEST_F(Lobby, WarnsOfExpiryOnTheFirstVisitOnly) {
    // Stops at the warning, which this test accepts itself before it leaves and comes back.
    logInToLobby(launchToMenu(), ann.mail());
    game->tap("Accept");
    game->wait(1);

    game->back();
    game->waitForScreen("MainScene");
    game->wait(2);
    game->tap("VS Online");
    game->waitForScreen("OnlineScene");
    game->wait(2);
    EXPECT_FALSE(game->sees("Accept"));
}

TEST_F(Lobby, TheSearchAndTheProfileEditorLeadBackToWhereTheyWereOpened) {
    logIn(ann);
    const auto arriveAt = [this](std::string_view screen, std::string_view board) {
        game->waitForScreen(screen, 0.5);
        game->wait(2);
        // A board that stopped short, or was left at the side it came in from, would be off the
        // centre.
        EXPECT_NEAR(game->find(board).at.x, game->windowCentre().x, 0.1) << screen;
    };
    // Goes back without waiting for the next screen, because arriveAt checks which one comes.
    const auto leaveEditor = [this] {
        game->waitForScreen("ProfileScene", 0.5);
        game->wait(2);
        game->back();
        game->wait(0.2);
    };

    game->tap("EditPerfil.png");
    leaveEditor();
    arriveAt("OnlineScene", "BasePerfil.png");
    game->tap("Challenge");
    arriveAt("OnlineChallengeScene", "FondoShop.png");
    game->tap("Complete Profile");
    leaveEditor();
    arriveAt("OnlineChallengeScene", "BasePerfilMini.png");
    game->tap("Home");
    game->waitForScreen("MainScene", 0.5);
}

TEST_F(Lobby, AListEndsAfter128Rows) {
    bob.challenge(ann);
    const std::vector<std::string> others = service.addAccounts(129);
    // Bob's received challenge takes row 1, so the names start at 2: others[0] is row2 and
    // others[128] is row130. With a limit of 128, the last one listed is row128.
    for (int row = 2; row <= 130; ++row)
        ann.challenge(others[row - 2], "row" + std::to_string(row));
    logIn(ann);
    openTab("Requests");
    // A long drag the other way, which brings the end of the list into view.
    pull(-10000);
    release();
    game->wait(1);
    EXPECT_EQ(rows().back(), "row128 1,000 Waiting. . .");
}

TEST_F(Lobby, EachLoadForgetsAMatchThatWasBeingCreated) {
    logIn(ann);
    for (const char* tab : {"In Progress", "Requests"}) {
        SCOPED_TRACE(tab);
        // Both marks are set again in each pass, so that neither tab profits from what the other
        // one cleared.
        game->set("GAME_SAVED_ONLINE", true);
        DataOnlineCache::bNewOnlineMatch = true;
        openTab(tab);
        EXPECT_FALSE(DataOnlineCache::bNewOnlineMatch);
    }
    // The pass for Requests has set GAME_SAVED_ONLINE again, so the value read below is the work
    // of this load.
    openTab("In Progress");
    EXPECT_EQ(game->get("GAME_SAVED_ONLINE"), Json(false));
}
