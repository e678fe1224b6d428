/*
 * Checks where the game goes when a push arrives or a notification is tapped: to the requests, to
 * a match, back to the lobby, or nowhere at all. The peers act as other players of the same
 * service, uploading match documents that the game then fetches. Each test lets game time pass
 * with the wait calls, and reads the outcome from the current screen, the texts in sight and the
 * static fields of DataOnlineCache. The game shares those fields, so a test can also plant
 * leftovers in them before a tap.
 */
#include "support/OnlineTest.h"

#include "core/DataOnlineCache.h"

namespace {

using Online = DataOnlineCache;

constexpr std::string_view SIGN = "Ver partida";

class Pushes : public OnlineTest {
protected:
    void push(const std::string& type, const std::string& matchId, const std::string& msg = "") {
        game->push(Json::object().set("type", type).set("matchId", matchId).set("msg", msg));
    }

    /// Opens a match in which Ann has made the last move.
    std::string waitForBob() {
        // The match has to be stored before the tap, which makes the game ask the service for it
        // by this id.
        const std::string id = ann.upload(ann.turnAgainst(bob));
        logIn(ann);
        tapNotification("updateTurn", id);
        game->waitFor(SIGN);
        game->wait(1.3);
        return id;
    }

    const Peer ann{service, "ann"};
    const Peer bob{service, "bob"};
};

using WaitingSign = Pushes;

TEST_F(Pushes, LeaveAPlayerAloneWhoIsBusyOrLoggedOut) {
    const std::string match = bob.upload(bob.turnAgainst(ann));
    launchToMenu();
    tapNotification("updateTurn", match);
    push("newChallenge", "");
    // Nothing is expected to happen, so time must pass first: checked at once, the screen would
    // still be MainScene even if a change were on its way.
    game->wait(2);
    EXPECT_EQ(game->screen(), "MainScene");

    logInToLobby(*game, ann.mail());
    game->back();
    game->waitForScreen("MainScene");
    tapNotification("somethingElse", match);
    game->wait(0.8);
    for (const char* type : {"updateTurn", "newChallenge", "newChat"})
        push(type, match);
    game->wait(2);
    EXPECT_EQ(game->screen(), "MainScene");
}

TEST_F(Pushes, ATappedChallengeOpensTheRequests) {
    logIn(ann).back();
    game->waitForScreen("MainScene");
    bob.challenge(ann);
    tapNotification("newChallenge");
    game->waitFor("Accept");
    EXPECT_TRUE(game->sees("bob"));
}

TEST_F(Pushes, ATappedTurnOpensItsMatchWhateverElseArrivesOrWasLeftOver) {
    const std::string match = bob.upload(bob.turnAgainst(ann));
    logIn(ann);
    // All three flags are raised as leftovers of something earlier. Opening the tapped match has
    // to lower each of them.
    Online::bOnlineUpdatePUPlayer2 = Online::OnlineBoolDeleteChallenge = Online::bWaitingTurn = true;
    tapNotification("updateTurn", match);
    push("newChat", "some chat", "hello");

    game->waitForScreen("GameScene");
    EXPECT_EQ(Online::idActualGameOnlineBackend, match);
    EXPECT_FALSE(Online::bOnlineUpdatePUPlayer2 || Online::OnlineBoolDeleteChallenge || Online::bWaitingTurn);
}

TEST_F(Pushes, AnOldNotificationOpensNoMatchThatIsOverGoneOrSomebodyElses) {
    const Peer carl(service, "carl");
    MatchDocument finished = ann.turnAgainst(bob);
    finished.idwon = ann.id;
    finished.idlose = bob.id;
    const MatchDocument foreign = bob.turnAgainst(carl);
    logIn(ann);
    EXPECT_EQ(adoptMatch(foreign), MatchOpening::Foreign) << "were a backend to hand it out";

    // One match is decided, one has players other than Ann, and one id was never stored. Each
    // passes through the loading screen and ends in the lobby with no current match id left
    // behind.
    for (const std::string& id : {ann.upload(finished), bob.upload(foreign), std::string("gone")}) {
        tapNotification("updateTurn", id);
        game->waitForScreen("LoadingScene");
        game->wait(2);
        EXPECT_EQ(game->screen(), "OnlineScene");
        EXPECT_EQ(Online::idActualGameOnlineBackend, "");
    }
}

TEST_F(Pushes, AnOldNotificationOfAnAnsweredTurnOpensTheMatchAsWaiting) {
    waitForBob();
    EXPECT_EQ(Online::user2Online, bob.id);
    EXPECT_EQ(Online::sOnlineName2, "bob");
}

TEST_F(Pushes, TheAwaitedTurnIsFetchedAtOnce) {
    const std::string match = waitForBob();
    MatchDocument answer = bob.turnAgainst(ann, 4);
    // With the id of the stored match, the upload continues that match and does not begin another.
    answer.id = match;
    bob.upload(answer);

    // A push that names another match must leave the sign up. The same push with the awaited id
    // takes it down within 0.2 seconds.
    push("updateTurn", "another match");
    game->wait(1);
    EXPECT_TRUE(game->sees(SIGN));
    push("updateTurn", match);
    game->wait(0.2);
    EXPECT_FALSE(game->sees(SIGN));
}

TEST_F(WaitingSign, StepsAsideComesBackOnATapAndLeadsToTheLobby) {
    waitForBob();
    game->tap(SIGN);
    game->wait(1.1);
    EXPECT_FALSE(game->sees(SIGN));

    game->host();
    game->drawLine(3, 3, 1, 0);
    EXPECT_THAT(game->host().sounds, testing::IsEmpty()) << "the board stays out of reach";
    game->tap("Games");
    game->waitForScreen("OnlineScene");
    // Leaving ends the waiting on the device only: the match itself stays stored.
    EXPECT_EQ(Online::idOnlineBackendWaitingTurn, "");
    EXPECT_EQ(ann.documents("matches").size(), 1);
}

} // namespace
