/*
 * Plays seeded matches until the board is full. startMatch sets a match up and zeroes the tally,
 * then playOn and wait move it along while readAnnouncements adds the points shown in the node
 * tree. One test leaves and reopens matches on the way and compares the tally with the scores; the
 * other compares final fingerprints at two frame rates.
 */
#include "core/Catalog.h"
#include "core/PlayerData.h"
#include "match/Look.h"
#include "support/MatchTest.h"

namespace {

constexpr double LONGEST_MATCH = 3600;

class LocalSoakTest : public MatchTest {
protected:
    /// Each number gives a match of its own, and runs through the modes and difficulties.
    void startMatch(int number) {
        ensureLaunched();
        game->engine.random = Random(number);
        // Matches 0 to 7 already include GameMode::Local (3 and 7), PU_BOARD off (4) and
        // BOARD_LINES off (6).
        DataCache::GAME_MODE = number % 4 == 3 ? GameMode::Local : GameMode::Cpu;
        DataCache::GAME_DIF = static_cast<Difficulty>(number % 4 % DIFFICULTY_COUNT);
        DataCache::PU_BOARD = number % 5 != 4;
        DataCache::BOARD_LINES = number % 7 != 6;
        drawLoadouts();
        PlayerData::removeSaveData();
        open(DataCache::GAME_MODE);
        announced = 0;
    }

    /// Adds up the pop-ups and bonus banners, each once: an account of the points that owes nothing to the players'.
    void readAnnouncements(const Node& node) {
        for (const auto& child : node.children()) {
            const auto* number = dynamic_cast<const Label*>(child.get());
            if (&node == &match() && child->z() != MatchZ::BANNERS)
                continue;
            // The tag marks a label as counted, since later walks meet the same node again;
            // "1,250" adds 1250 once.
            if (number && std::exchange(child->tag, 1) == 0) {
                std::string digits = number->text();
                std::erase(digits, ',');
                announced += std::stoi(digits);
            }
            readAnnouncements(*child);
        }
    }

    void wait(double seconds) {
        game->wait(seconds);
        readAnnouncements(match());
    }

    /// False when the match settled as finished.
    bool leaveAndComeBack() {
        game->back();
        game->wait(1);
        game->back();
        // The labels are read before the match is reopened, and open leaves the tally as it is, so
        // it spans every visit.
        readAnnouncements(match());
        if (match().getState() == GameScene::State::Over)
            return false;
        game->waitForScreen("MainScene");
        EXPECT_TRUE(PlayerData::hasSavedMatch());
        open(DataCache::GAME_MODE);
        return true;
    }

    /// One person's move, or one pause, on a clock that both frame rates share.
    void playOn(Random& dice, double pause) {
        if (takesInput())
            playSomething(dice);
        wait(pause);
    }

    int announced = 0;
};

TEST_F(LocalSoakTest, MatchesEndFullAndLoseNoPointHoweverOftenTheyAreLeft) {
    const int matches = isSoaking() ? 1000 : 8;
    for (int number = 0; number < matches && !HasFailure(); ++number) {
        SCOPED_TRACE("match " + std::to_string(number));
        if (number % 4 == 0) {
            // The options change only while no game exists: match 0 is large at 60 frames a
            // second, 4 small at 20, 8 large at 20, 12 small at 60.
            game.reset();
            options.frame = number % 8 == 0 ? LARGE_FRAME : SMALL_FRAME;
            options.framesPerSecond = number % 12 == 0 ? 60 : 20;
        }
        startMatch(number);
        Random dice(number);
        bool stayed = true;
        for (double clock = 0; match().getState() != GameScene::State::Over;) {
            const double pause = dice.between(1, 40) / 60.0;
            playOn(dice, pause);
            // This advances the clock as well as checking it, so a match that never ends fails
            // here.
            ASSERT_LT(clock += pause, LONGEST_MATCH);
            if (dice.below(60) == 0)
                stayed = leaveAndComeBack();
        }
        // The last labels need time to appear and be counted before the totals are compared.
        if (stayed)
            wait(1.9);
        EXPECT_EQ(match().completedSquares(), SQUARE_COUNT);
        EXPECT_EQ(scores().first + scores().second, announced);
        game->waitForScreen(stayed ? "EndScene" : "MainScene");
        EXPECT_FALSE(PlayerData::hasSavedMatch());
    }
}

TEST_F(LocalSoakTest, TheSameMovesGiveTheSameMatchAtAnyFrameRate) {
    const auto resultAt = [this](int framesPerSecond, int number) {
        game.reset();
        options.framesPerSecond = framesPerSecond;
        startMatch(number);
        Random dice(number);
        // Half a second is 30 frames at 60 and 10 at 20, so both runs move at the same moments;
        // the limit counts moves here, not seconds.
        for (int i = 0; i < LONGEST_MATCH && match().getState() != GameScene::State::Over; ++i)
            playOn(dice, 0.5);
        EXPECT_EQ(match().completedSquares(), SQUARE_COUNT);
        wait(1.5);
        return fingerprint();
    };
    for (int number : {0, 3})
        EXPECT_EQ(resultAt(60, number), resultAt(20, number)) << "match " << number;
}

} // namespace
