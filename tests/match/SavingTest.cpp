/*
 * Checks what a saved match brings back. Some tests resume a prepared position, act on it, leave
 * through exitToMenu and open the local game again, then compare fingerprints of the two states.
 * Others only resume, and look at what the restored board shows, scores or sets off.
 */
#include "core/PlayerData.h"
#include "support/MatchTest.h"

namespace {

using SIDE::BOTTOM, SIDE::LEFT, SIDE::RIGHT, SIDE::TOP;
using enum POWER_UP;
using SavingTest = MatchTest;

TEST_F(SavingTest, LeavingAtAnyFrameSavesTheSettledPosition) {
    Position position = Position::of({"bbbrrr", "......", "......", "......", "bbbr.."});
    position.hide({1, 1}, STEAL).leaveOpen({{1, 5}, BOTTOM}).hide({1, 5}, BOMB).leaveOpen({{5, 8}, TOP});
    position.red.slots = {CLOSE, MULT4};
    // The moves cover a closed square that sets off STEAL and completes a row, a bomb lit by a
    // line, and an armed multiplier spent before the turn passes.
    const std::function<void()> moves[] = {[this] {
                                               apply(0, {1, 1});
                                           },
                                           [this] {
                                               draw({{1, 5}, BOTTOM});
                                           },
                                           [this] {
                                               pressSlot(1), draw({{5, 8}, TOP}), draw({{4, 6}, TOP});
                                           }};
    options.frame = SMALL_FRAME;
    options.framesPerSecond = 10;
    for (const auto& play : moves) {
        resume(position);
        play();
        settle();
        const std::string settled = fingerprint();
        // At ten frames a second this leaves from 0 to 4.7 s after the move, one frame later each
        // time, and each try starts from the same position again.
        for (int frames = 0; frames < 48; ++frames) {
            resume(position);
            play();
            game->wait(frames * 0.1);
            exitToMenu();
            open(GameMode::Local);
            game->wait(2);
            ASSERT_EQ(fingerprint(), settled) << "left after " << frames << " frames";
            ASSERT_TRUE(takesInput());
        }
    }
}

TEST_F(SavingTest, AnArmedMultiplierIsSavedUnspentAndUnapplied) {
    resume({.red = {.multiplier = 2, .slots = {MULT4}}});
    const std::string before = fingerprint();
    pressSlot(0);
    exitToMenu();
    open(GameMode::Local);
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(SavingTest, AMatchThatSettlesAsFinishedIsNotSaved) {
    const std::string_view row = "rbrbrb";
    resume(
        Position::of({".brbrb", row, row, row, row, row, row, row, row}).leaveOpen({{0, 0}, TOP}).hide({0, 0}, STEAL));
    draw({{0, 0}, TOP});
    exitToMenu();
    // Waiting on in the menu shows that the finished match does not switch to EndScene later.
    game->wait(10);
    EXPECT_EQ(game->screen(), "MainScene");
    EXPECT_FALSE(game->get("GAME_SAVED_LOCAL_MULTI").asFlag(true));
}

TEST_F(SavingTest, ARestoreScoresNothingAndSetsNothingOff) {
    resume(Position::of({"rrrrrr", "b....."}).hide({0, 0}, STEAL).hide({4, 0}, BOMB));
    settle();
    EXPECT_THAT(owners(2), testing::ElementsAre("rrrrrr", "b....."));
    // Six red squares give 300 with no 1000 for the full row, and both traps under closed squares
    // stay quiet.
    EXPECT_EQ(scores(), std::pair(300, 50));
}

TEST_F(SavingTest, WhatWasUnveiledShowsAgainOnEitherTurn) {
    for (PLAYER_TYPE turn : {PLAYER_TYPE::PLAYER_1, PLAYER_TYPE::PLAYER_2}) {
        resume(Position{.board = {.turn = turn}, .red = {.unveil = true}}.hide({2, 2}, CROSS_BOMB));
        game->wait(2);
        EXPECT_TRUE(game->sees("ItemBombaCruz.png"));
    }
}

TEST_F(SavingTest, ResumedOnTheCpusTurnTheSlotsComeBackWithTheTurn) {
    resume(Position{.red = {.slots = {MULT2}}}.against(Difficulty::Easy, PLAYER_TYPE::CPU));
    settle();
    EXPECT_TRUE(game->sees("ItemDoble.png"));
    pressSlot(0);
    EXPECT_EQ(match().player1.getMultiplier(), 1);
}

TEST_F(SavingTest, ADamagedSaveIsNoSave) {
    resume(Position::of({"rr...."}));
    game->set("GAME_SAVED_PLAYERS_2_LOCAL_MULTI", "0,0,0,77,0,0,0,");
    EXPECT_FALSE(PlayerData::hasSavedMatch());
    open(GameMode::Local);
    game->waitFor("Secuencia3.png");
    // The overwritten save held two closed squares, so a count of 0 means a new board.
    EXPECT_EQ(match().completedSquares(), 0);
}

} // namespace
