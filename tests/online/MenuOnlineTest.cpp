// What the main menu, the options panel and the loading screen do with an account.

#include "core/Game.h"
#include "core/Localization.h"
#include "online/Queries.h"
#include "play/FaultyProxy.h"
#include "support/OnlineTest.h"

namespace {

// Sends the game's requests through a proxy, so that a test can make chosen ones fail while ann
// and bob go on talking to the service directly.
class MenuOnlineTest : public OnlineTest {
protected:
    // The body runs once the members are built, so network already has its address, and before any
    // test launches the game.
    MenuOnlineTest() { options.settings.apiServerUrl = network.url(); }

    /// Starts the game again, which logs in by itself.
    void returnToMenu() {
        launchToMenu().host();
        ASSERT_TRUE(DataOnlineCache::isConectedBackend);
    }
    void failRequests(std::string pathPart) {
        // Each call replaces the policy before it. The text is captured by value because the
        // policy is used long after this function has returned.
        network.setPolicy([pathPart](std::string_view request) {
            return request.find(pathPart) == std::string_view::npos ? Fault::None : Fault::Answer500;
        });
    }
    std::string screenAfterNotification(const std::string& matchId) {
        tapNotification("updateTurn", matchId);
        EXPECT_EQ(game->screen(), "LoadingScene");
        game->wait(2);
        return game->screen();
    }

    FaultyProxy network{service.url()};
    Peer ann{service, "ann"};
    Peer bob{service, "bob"};
};

TEST_F(MenuOnlineTest, TheBadgeShowsWhileAMatchOrAChallengeWaitsForThePlayer) {
    logIn(ann);
    // Ann has made this move, so the match waits for bob and earns her no badge.
    ann.upload(ann.turnAgainst(bob));
    returnToMenu();
    EXPECT_FALSE(game->sees("ChapaNew.png"));

    const std::string challenge = bob.challenge(ann);
    returnToMenu();
    EXPECT_TRUE(game->sees("ChapaNew.png"));

    // With the challenge gone, the match alone has to bring the badge up.
    bob.remove("/data/challenges/" + challenge);
    bob.upload(bob.turnAgainst(ann));
    returnToMenu();
    EXPECT_TRUE(game->sees("ChapaNew.png"));
}

TEST_F(MenuOnlineTest, ExpiredMatchesAreReportedOnceWonAndLostTogether) {
    logIn(ann);
    // The first match waits for bob and so expires as won for ann; the second waits for her and
    // expires as lost.
    ann.upload(ann.turnAgainst(bob));
    bob.upload(bob.turnAgainst(ann));
    service.letHoursPass(49);
    returnToMenu();
    EXPECT_TRUE(game->sees("2 games have expired "));
    // The first report has settled both matches, so another start must find nothing to tell.
    returnToMenu();
    EXPECT_FALSE(game->sees("Accept"));
}

TEST_F(MenuOnlineTest, NewsThatArrivesDuringTheQuitQuestionLiesAboveIt) {
    logIn(ann);
    ann.upload(ann.turnAgainst(bob));
    service.letHoursPass(49);
    // launch() is used so that the back key can be pressed before the news arrives, 0.6 seconds
    // after the menu appears.
    launch().waitForScreen("MainScene");
    game->wait(0.6);
    game->back();
    game->wait(3.5);
    // Texts come in drawing order: those of the quit question stand before those of the news,
    // which therefore lies on top.
    EXPECT_THAT(game->view().texts(),
                testing::ElementsAre("Play", "YES", "NO", "Salir?", "Accept", "Close", "1 games have expired "));
}

TEST_F(MenuOnlineTest, QuittingBeforeTheFirstTurnSendsNothing) {
    bob.challenge(ann);
    logIn(ann).tap("Requests");
    game->tap("Accept");
    game->waitForScreen("SelectWorldScene");
    game->tap("Next");
    game->waitForScreen("PlayerOnlineScene");
    game->tap("Play");
    game->waitForScreen("GameScene");
    game->wait(4);
    game->back();
    game->wait(1);
    game->tap("Quit");
    game->waitForScreen("MainScene", 1);
    // Accepting the challenge and pressing Play have not stored a match; quitting before a move
    // must not do so either.
    EXPECT_EQ(ann.documents(Collection::MATCHES).size(), 0u);
}

TEST_F(MenuOnlineTest, MaintenanceAndAnOldVersionKeepTheLobbyShut) {
    logIn(ann);
    returnToMenu();
    const Localization& texts = Localization::get();
    for (const auto& [verdict, notice] :
         {std::pair{1, texts.GetMaintenanceText()}, {2, texts.GetUpgradeVersionText()}}) {
        // Overrides the answer that the start received, with 1 for maintenance and 2 for an old
        // version.
        DataOnlineCache::i_IsLastVersion = verdict;
        game->tap("VS Online");
        game->waitFor(notice);
        game->tap("Accept");
        game->wait(1);
        EXPECT_EQ(game->screen(), "MainScene");
    }
}

TEST_F(MenuOnlineTest, AFailedVersionCheckIsRepeatedAtEachPress) {
    logIn(ann);
    // Set before the start, so the check fails there first and once more at the press on VS
    // Online, which then gives one message.
    failRequests("getactualversion");
    returnToMenu();
    game->tap("VS Online");
    game->wait(1);
    EXPECT_EQ(game->screen(), "MainScene");
    EXPECT_EQ(game->host().countCalls("messageBox"), 1);

    // No request contains this text, so everything gets through again, and the next press alone
    // must repair the check.
    failRequests("no such path");
    game->tap("VS Online");
    game->waitForScreen("OnlineScene", 1);
}

TEST_F(MenuOnlineTest, TheShopOpensAfterTheLoginThatItAskedForAndTheBackKeyClosesIt) {
    launchToMenu().tap("Shop");
    typeCredentials(*game, ann.mail());
    game->waitFor("TiendaBocadillo.png");
    game->wait(2);
    // The back key has to close the shop only; the menu's own answer to it would be the quit
    // question.
    game->back();
    game->wait(2);
    EXPECT_FALSE(game->sees("TiendaBocadillo.png"));
    EXPECT_FALSE(game->sees("Salir?"));
    EXPECT_EQ(game->screen(), "MainScene");
}

TEST_F(MenuOnlineTest, TheOptionsTabLogsOutForGoodAndOffersTheLogin) {
    logIn(ann);
    returnToMenu();
    game->tap("Options");
    game->tap("LoginYes.png");
    game->wait(1);
    EXPECT_FALSE(DataOnlineCache::isConectedBackend);
    game->tap("LoginOn.png");
    game->wait(1.5);
    EXPECT_TRUE(game->sees("Online login"));
    // The login has taken the place of the options panel, not opened on top of it.
    EXPECT_FALSE(game->sees("Language"));

    // The logout must also have dropped the stored session, or this start would log in by itself.
    launchToMenu();
    EXPECT_FALSE(DataOnlineCache::isConectedBackend);
}

TEST_F(MenuOnlineTest, AMatchThatCannotBeFetchedLeadsToTheLobbyAndNotToAnEarlierOne) {
    logIn(ann);
    const std::string match = bob.upload(bob.turnAgainst(ann));
    // Opened successfully first, so that a match is left in memory which the failures below could
    // wrongly show again.
    EXPECT_EQ(screenAfterNotification(match), "GameScene");
    EXPECT_EQ(screenAfterNotification("gone"), "OnlineScene");
    failRequests("/matches");
    EXPECT_EQ(screenAfterNotification(match), "OnlineScene");

    tapNotification("updateTurn", match);
    // The login is lost while the match is being fetched. The lobby needs an account, so the way
    // leads to the menu.
    DataOnlineCache::isConectedBackend = false;
    game->waitForScreen("MainScene", 2);
}

TEST_F(MenuOnlineTest, ADamagedMatchIsReportedAndWithdrawnSoThatItCantExpireAsLost) {
    logIn(ann);
    for (const int moves : {1, 3}) {
        MatchDocument turn = bob.turnAgainst(ann, moves);
        // Far too short to be a board, so the match can be fetched but not read.
        turn.sOnlineDataBoard = "1_2_3";
        const std::string match = bob.upload(turn);

        game->host();
        EXPECT_EQ(screenAfterNotification(match), "OnlineScene");
        EXPECT_EQ(game->host().countCalls("messageBox"), 1);
        // The match is gone for bob as well, so no time limit can run out on it.
        EXPECT_EQ(bob.documents(Collection::MATCHES, QueryMatchById(match)).size(), 0u);
    }
}

} // namespace
