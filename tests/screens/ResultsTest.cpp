/*
 * Hands finished matches to the end screen and follows what comes of them: pictures, coins,
 * ranking and the ways out. finishMatch() puts the outcome in DataCache and then replaces the
 * scene, after which the tests move time on and compare the screen with the saved coins and the
 * stored RANK text. A score that enters the ranking is stored at once under AAA, and a typed name
 * replaces that later. The online tests do the same for a logged-in player against a service that
 * can be stopped and restarted.
 */
#include "core/PlayerData.h"
#include "online/AccountProfile.h"
#include "online/LoginLayer.h"
#include "online/ProfileChanges.h"
#include "screens/EndScene.h"
#include "support/OnlineTest.h"

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

constexpr std::string_view RANKING = "cartela-ranking.png";
// Eight rows of position, picture, name and score, each value closed by a colon, from the highest
// score down. The last row makes 885 the score to beat.
constexpr std::string_view FIRST_RANKING =
    "0:Player2.png:CPU:10900:1:Player1.png:CPU:7200:2:Player1.png:CPU:6700:3:Player2.png:CPU:6300:"
    "4:Player1.png:CPU:5000:5:Player2.png:CPU:4950:6:Player1.png:CPU:1325:7:Player2.png:CPU:885:";

/// Hands over a result as the match screen does.
void finishMatch(Driver& player, GameMode mode, bool won, int score) {
    // The outcome has to be in DataCache before EndScene::scene() builds the screen from it. The
    // single step at the end is enough for the award and the ranking to be stored, as tests read
    // both without a further wait.
    DataCache::GAME_MODE = mode;
    DataCache::END_PLAYER_1_WIN = won;
    DataCache::SCORE_PLAYER_WIN = score;
    replaceScene(EndScene::scene());
    player.step();
}

int savedCoins() {
    return DataCache::getPlayerData()->getCoinsSaved();
}

std::string storedRanking() {
    return store().getString("RANK");
}

using ResultsTest = GameTest;

TEST_F(ResultsTest, EachOutcomeHasItsPicturesSoundsAndReward) {
    struct Case {
        GameMode mode;
        bool won;
        const char* hero;
        bool celebrates;
        int coins;
    };
    // The flag tells whether player 1 won, so a local match that it marks as lost is player 2's
    // victory and still celebrates. Only the win against the CPU pays: 850 points give 8 coins, a
    // hundredth rounded down. The next case expects 0, so savings must not carry over a launch.
    for (const Case& outcome : {Case{GameMode::Cpu, true, "VictoriaSpaceman.png", true, 8},
                                Case{GameMode::Cpu, false, "DerrotaSpaceman.png", false, 0},
                                Case{GameMode::Local, true, "VictoriaSpaceman.png", true, 0},
                                Case{GameMode::Local, false, "VictoriaExplorerGirl.png", true, 0}}) {
        SCOPED_TRACE(outcome.hero);
        Driver& player = launchToMenu();
        finishMatch(player, outcome.mode, outcome.won, 850);
        player.wait(4);
        const View view = player.view();
        EXPECT_TRUE(view.has(outcome.hero));
        EXPECT_TRUE(view.has(outcome.celebrates ? "WinnerLogo.png" : "LoserLogo.png"));
        EXPECT_TRUE(view.has(outcome.mode == GameMode::Cpu ? "CPU" : "Player 2"));
        EXPECT_EQ(view.has("MonedasVictoria.png"), outcome.coins > 0);
        EXPECT_EQ(player.find("TickGanador.png").at.x < player.windowCentre().x, outcome.won);
        EXPECT_THAT(player.host().sounds, Contains(outcome.celebrates ? FX::APPLAUSE : FX::BOOING));
        EXPECT_EQ(savedCoins(), outcome.coins);
    }
}

TEST_F(ResultsTest, TheCountUpWaitsForTheRankingAndEndsOnTheAward) {
    Driver& player = launchToMenu();
    DataCache::getPlayerData()->setCoinsSaved(40);
    finishMatch(player, GameMode::Cpu, true, 2357);
    // 2357 points earn 23 coins, and 40 + 23 = 63 is saved at once. The screen goes on showing 40
    // while the ranking is open and counts up after it is closed, without saving the award again.
    EXPECT_EQ(savedCoins(), 63);
    player.wait(10);
    EXPECT_TRUE(player.sees("40"));

    player.tap("CierreOpciones.png");
    player.wait(4);
    EXPECT_FALSE(player.sees(RANKING));
    EXPECT_TRUE(player.sees("63"));
    EXPECT_FALSE(player.sees("2357"));
    EXPECT_EQ(savedCoins(), 63);
}

TEST_F(ResultsTest, OnlyAWinnerWhoBeatsTheLastRowEntersTheRanking) {
    Driver& player = launchToMenu();
    // A high score does not help a loser, and 885 only equals the last row, so neither enters. The
    // 886 below does, although it is player 2 who won, and pushes the 885 row out.
    for (const auto& [won, score] : {std::pair{false, 9000}, std::pair{true, 885}}) {
        finishMatch(player, GameMode::Cpu, won, score);
        player.wait(5);
        EXPECT_FALSE(player.sees(RANKING));
        EXPECT_EQ(storedRanking(), FIRST_RANKING);
    }
    finishMatch(player, GameMode::Local, false, 886);
    EXPECT_THAT(storedRanking(), EndsWith(":1325:7:Player1.png:AAA:886:"));
    player.waitFor(RANKING, 3.5);
}

/// Opens the ranking of a win against the CPU, once it has opened by itself.
void winAndRank(Driver& player, int score) {
    finishMatch(player, GameMode::Cpu, true, score);
    player.wait(6);
}

TEST_F(ResultsTest, OnlyTheRowThatTheScoreEnteredTakesTheTypedName) {
    struct Case {
        const char* equalTo;
        int score;
        std::string_view stored;
    };
    // A new score goes below the rows it equals: 7200 lands at 1 under the default row at 0 and 1,
    // and 5000 lands at 6 under the default row and BOB.
    for (const Case& entry : {
             Case{"a default row's", 7200, "1:Player1.png:CPU:7200:2:Player2.png:ZED:7200:"},
             Case{"an older player's", 5000, "4:Player1.png:CPU:5000:5:Player2.png:BOB:5000:6:Player2.png:ZED:5000:"},
             Case{"no row's", 8000, "0:Player2.png:CPU:10900:1:Player2.png:ZED:8000:2:Player1.png:CPU:7200:"},
         }) {
        SCOPED_TRACE(entry.equalTo);
        Driver& player = launchToMenu();
        // The stored ranking outlives a launch, so it is put back before each case; otherwise the
        // rows of the case before would shift the positions.
        player.set("RANK", std::string(FIRST_RANKING));
        if (entry.score == 5000) {
            winAndRank(player, 5000);
            player.type("BOB");
            player.enter();
            player.tap("CierreOpciones.png");
            player.wait(1.1);
        }
        winAndRank(player, entry.score);
        player.type("ZED");
        // Several rows may share the score, so a name matched by score alone would show up more
        // than once.
        EXPECT_EQ(player.view().findAll("ZED").size(), 1u);
        player.enter();
        EXPECT_THAT(storedRanking(), HasSubstr(entry.stored));
    }
}

TEST_F(ResultsTest, AScoreThatEnteredNothingOpensTheRankingUnmarked) {
    Driver& player = launchToMenu();
    finishMatch(player, GameMode::Local, true, 885); // as much as the last row
    player.wait(3.5);
    player.host();
    player.tap("RANK");
    player.wait(2);
    EXPECT_TRUE(player.sees(RANKING));
    EXPECT_EQ(player.host().countCalls("showKeyboard"), 0);
    EXPECT_EQ(storedRanking(), FIRST_RANKING);
}

TEST_F(ResultsTest, TheTypedNameLosesItsSeparatorsAndIsStoredOnDone) {
    Driver& player = launchToMenu();
    winAndRank(player, 8000);
    player.type("x");
    player.erase(1);
    EXPECT_TRUE(player.sees("AAA"));
    // A colon inside a name would split its row in the stored text, so it is dropped. The name
    // shows as AB at once, but the stored row keeps AAA until enter() is called.
    player.type("a:bc");
    EXPECT_TRUE(player.sees("AB"));
    EXPECT_THAT(storedRanking(), HasSubstr("1:Player2.png:AAA:8000:"));
    player.enter();
    EXPECT_THAT(storedRanking(), HasSubstr("1:Player2.png:AB:8000:"));

    player.tap("CierreOpciones.png");
    player.wait(1.1);
    player.host();
    player.tap("RANK");
    player.wait(2);
    EXPECT_TRUE(player.sees("AB"));
    EXPECT_EQ(player.host().countCalls("showKeyboard"), 0);
}

TEST_F(ResultsTest, ADamagedRankingKeepsWhatIsSoundAndStillOpens) {
    options.frame = SMALL_FRAME;
    Driver& player = launchToMenu();
    // BOB is kept despite the unknown picture, the row at position 9 and the one cut short are
    // dropped, and default rows such as 7200 fill up the list. EVE's score is no number, so her
    // row sinks to position 7 with its text unchanged and its picture is not drawn.
    player.set("RANK", "0:Gone.png:BOB:99999:9:Player1.png:NO:50000:1:FondoShop.png:EVE:many:2:Player1.png:CUT");
    finishMatch(player, GameMode::Cpu, false, 100);
    player.tap("RANK");
    const View view = player.view();
    EXPECT_TRUE(view.has("BOB") && view.has("7200"));
    EXPECT_FALSE(view.has("NO") || view.has("CUT") || view.has("FondoShop.png"));
    EXPECT_THAT(storedRanking(), EndsWith("7:FondoShop.png:EVE:many:"));

    player.tap("CierreOpciones.png");
    EXPECT_FALSE(player.sees(RANKING));
    player.tap("Home");
    player.waitForScreen("MainScene", 2);
}

TEST_F(ResultsTest, TheFirstButtonPressedWins) {
    Driver& player = launchToMenu();
    player.set("TUTORIAL", false);
    finishMatch(player, GameMode::Local, true, 9000);
    player.wait(2.8);
    // The three taps follow one another without a wait. The left button starts a new match, and
    // the two after it must neither open the ranking nor change where the game goes.
    for (const int side : {-1, 0, 1})
        player.tapBottomBar(side);
    player.wait(0.5);
    EXPECT_FALSE(player.sees(RANKING));
    player.waitForScreen("GameScene", 1);
    EXPECT_THAT(DataCache::PLAYER_POWER_UP, testing::Not(Contains(POWER_UP::NONE)));
}

TEST_F(ResultsTest, TheBackKeyLeavesFromUnderTheOpenRanking) {
    Driver& player = launchToMenu();
    finishMatch(player, GameMode::Cpu, true, 9000);
    player.wait(5);
    // The score has opened the ranking and its keyboard by now. One back key must leave for the
    // menu directly, not just close the ranking, and hide the keyboard on the way.
    player.back();
    player.waitForScreen("MainScene", 1);
    EXPECT_EQ(player.host().countCalls("hideKeyboard"), 1);
}

using OnlineResultsTest = OnlineTest;

TEST_F(OnlineResultsTest, AWinSavesTheAwardAndTheWaitingCoins) {
    const Peer ann(service, "ann");
    Driver& player = logIn(ann);
    DataCache::getPlayerData()->setCoinsSaved(40);
    AccountProfile::record(ProfileChange::result("1", true, 10)); // as the match screen counts it
    finishMatch(player, GameMode::Online, true, 1000);
    player.wait(6);
    // The 40 waiting coins and the award of 10 make the 50 on screen. They go to the account, so
    // the local savings end at 0 and cannot be paid in twice.
    EXPECT_EQ(ann.profile().coins, 3050);
    EXPECT_EQ(savedCoins(), 0);
    EXPECT_TRUE(player.sees("50") && player.sees("Won"));
    EXPECT_THAT(storedRanking(), HasSubstr("AAA:1000"));
    EXPECT_FALSE(player.sees(RANKING));
}

TEST_F(OnlineResultsTest, RevengeChallengesTheOpponentAndCanBeTriedAgain) {
    const Peer ann(service, "ann");
    const Peer bob(service, "bob");
    Driver& player = logIn(ann);
    DataOnlineCache::user2Online = bob.id;
    DataOnlineCache::sOnlineName2 = bob.name;
    finishMatch(player, GameMode::Online, false, 300);
    player.wait(3);

    // With the service down the attempt must fail without leaving the screen busy, or the second
    // tap on Revenge could not get through.
    service.kill();
    player.tap("Revenge");
    player.wait(2);
    EXPECT_FALSE(player.view().busy);
    EXPECT_EQ(player.screen(), "EndScene");

    service.restart();
    player.tap("Revenge");
    player.waitForScreen("OnlineScene", 2);
    const Json challenges = bob.documents("challenges");
    ASSERT_EQ(challenges.size(), 1u);
    const auto challenge = ChallengeDocument::fromJson(challenges.elements().front());
    // The challenged player is user1 and the challenger user2, so Bob comes first although Ann
    // sent it.
    EXPECT_EQ(challenge.user1, bob.id);
    EXPECT_EQ(challenge.user2name, "ann");
}

} // namespace
