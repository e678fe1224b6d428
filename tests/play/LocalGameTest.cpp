// A new player's whole way through the local game, by touch.

#include "support/MatchTest.h"

namespace {

// Each test runs once per frame size, which the constructor must set before the game is launched.
class LocalGameTest : public MatchTest, public testing::WithParamInterface<engine::Size> {
protected:
    LocalGameTest() { options.frame = GetParam(); }

    // Gives up after 2000 rounds of wait(0.5), 1000 in all. A round that takes no input still
    // waits, so that the game can move on. A failed ASSERT_TRUE leaves only this helper, not the
    // test that called it.
    void playUntil(const std::function<bool()>& done) {
        for (int moves = 0; moves < 2000 && !done(); ++moves) {
            if (takesInput())
                playSomething(dice);
            game->wait(0.5);
        }
        ASSERT_TRUE(done());
    }
    // The count is a minimum, since one round may close more than one square.
    void playUntilSquares(int count) {
        playUntil([&] { return match().completedSquares() >= count; });
        settle();
    }
    void chooseInOptions(std::string_view button) {
        game->back();
        game->wait(1);
        game->tap(button);
    }
    // Needs a match worth saving: without a save, VS Local goes straight to SelectWorldScene and
    // there is no question to answer.
    void exitAndChoose(std::string_view answer) {
        chooseInOptions("Exit");
        game->waitForScreen("MainScene");
        game->wait(2);
        game->tap("VS Local");
        game->tap(answer);
    }
    void waitForMatch() {
        game->waitForScreen("GameScene");
        game->wait(4);
    }

    // The fixed seed gives every test the same dice from the start.
    Random dice{7};
};

TEST_P(LocalGameTest, FromTheLogoThroughAMatchToTheRankingAndBack) {
    launchToMenu().tap("VS Local");
    game->waitForScreen("SelectWorldScene");
    game->tap("Next");
    game->waitForScreen("SelectPlayerScene");
    game->tap("Play");
    game->waitForScreen("LoadingScene");
    game->waitFor("1. Join Points drawing lines");
    game->tap("Next");
    game->tap("AspaShop.png");
    game->wait(4);

    playUntil([&] { return game->screen() == "EndScene"; });
    // Read before the name is entered, so that the stored ranking must pair this very score with
    // ZOE: a score of 1200 would need ":ZOE:1200:".
    const int winnersScore = DataCache::SCORE_PLAYER_WIN;
    game->waitFor("cartela-ranking.png");
    game->wait(2);
    game->erase(3);
    game->type("ZOE");
    game->enter();
    EXPECT_THAT(game->get("RANK").asText(), testing::HasSubstr(":ZOE:" + std::to_string(winnersScore) + ":"));
    game->tap("CierreOpciones.png");
    game->wait(2);

    game->tap("Home");
    game->waitForScreen("MainScene");
    game->wait(2);
    game->tap("VS Local");
    game->waitForScreen("SelectWorldScene", 1); // A finished match leaves no save to ask about.
    EXPECT_EQ(game->get("TUTORIAL"), Json(false));
}

TEST_P(LocalGameTest, ExitKeepsTheMatchAndRestartDiscardsIt) {
    launchToMenu().startMatch(GameMode::Local);
    playUntilSquares(5);
    const std::string position = fingerprint();

    exitAndChoose("Close");
    game->wait(1);
    game->tap("VS Local");
    game->tap("Continue");
    game->tap(game->find("New").at); // Too late: the question is fading.
    waitForMatch();
    // Had the late tap on New counted, a fresh match would stand here. Close must have kept the
    // save as well, or Continue would not have been offered.
    EXPECT_EQ(fingerprint(), position);

    chooseInOptions("Restart");
    waitForMatch();
    EXPECT_EQ(scores(), std::pair(0, 0));
    EXPECT_EQ(match().completedSquares(), 0);
    EXPECT_EQ(game->get("GAME_SAVED_LOCAL_MULTI"), Json(false));

    // Restart cleared the save, yet leaving must store the new match again for the question to
    // appear. New then clears it once more.
    exitAndChoose("New");
    game->waitForScreen("SelectWorldScene");
    EXPECT_EQ(game->get("GAME_SAVED_LOCAL_MULTI"), Json(false));
}

// Whatever is not LARGE_FRAME is named Small, so a third size would need a name of its own: names
// within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Device, LocalGameTest, testing::Values(LARGE_FRAME, SMALL_FRAME),
                         [](const auto& device) { return device.param == LARGE_FRAME ? "Large" : "Small"; });

} // namespace
