/*
 * Plays matches from prepared positions to check what power-ups do to owners, scores, traps, turns
 * and timing. A test builds a Position and resumes it with slots filled, then usually arms a slot
 * and draws a line, or applies a power-up to a square. Most results are read after settle, once
 * the effects have run out; some tests look at the moments in between. Squares are given as column
 * and row, and a position's strings are its rows from the top.
 */
#include "support/MatchTest.h"

namespace {

using SIDE::BOTTOM, SIDE::LEFT, SIDE::RIGHT, SIDE::TOP;
using enum POWER_UP;

class PowerUpsTest : public MatchTest {
protected:
    void resumeWith(std::array<POWER_UP, SLOT_COUNT> slots, Position position = {}) {
        position.red.slots = slots;
        resume(position);
    }
    bool isRedsTurn() const { return match().getTurn() == PLAYER_TYPE::PLAYER_1; }
};

TEST_F(PowerUpsTest, MultipliersRaiseTheNextSquareAndCanBeTakenBack) {
    // A square is worth 50 more for each one before it in the chain, so two before make the next
    // 150. MULT2 then adds 100, giving 250 and not 300. Pressing the same slot twice disarms it,
    // and pressing another replaces the first choice.
    const struct {
        std::vector<int> presses;
        int squaresBefore;
        int worth;
    } cases[] = {{{0}, 0, 100}, {{1}, 0, 200}, {{0}, 2, 250}, {{1, 1}, 0, 50}, {{1, 0}, 2, 250}, {{0, 2}, 2, 150}};
    for (const auto& [presses, squaresBefore, worth] : cases) {
        Position position = Position().leaveOpen({{0, 0}, TOP});
        position.red.multiplier = squaresBefore;
        resumeWith({MULT2, MULT4, EXTRA}, position);
        for (int slot : presses)
            pressSlot(slot);
        draw({{0, 0}, TOP});
        settle();
        EXPECT_EQ(scores().first, worth);
        EXPECT_EQ(match().player1.kindIn(0) == POWER_UP::NONE, presses.back() == 0);
    }
}

TEST_F(PowerUpsTest, TheExtraMoveIsSpentOnlyOnALineThatClosesNothing) {
    resumeWith({EXTRA}, Position().leaveOpen({{0, 0}, TOP}));
    pressSlot(0);
    draw({{0, 0}, TOP});
    EXPECT_EQ(match().player1.kindIn(0), EXTRA);
    draw({{3, 3}, TOP});
    game->waitFor("CartelMovimientoExtra.png", 1);
    EXPECT_TRUE(isRedsTurn());
    draw({{3, 5}, TOP});
    EXPECT_FALSE(isRedsTurn());
}

TEST_F(PowerUpsTest, WhatTheFourTrapsDo) {
    const struct {
        POWER_UP kind;
        std::vector<std::string> after;
        std::pair<int, int> points;
    } cases[] = {{BOMB, {"...b..", "...r..", "...b..", "rb...."}, {100, 150}},
                 {CROSS_BOMB, {"b.bb..", "......", "b.bb..", "r....."}, {50, 300}},
                 {STEAL, {"rrrb..", "rbrr..", "rrrb..", "rb...."}, {500, 200}},
                 {CROSS_STEAL, {"brbb..", "rbrb..", "brbb..", "rr...."}, {300, 400}}};
    for (const auto& [kind, after, points] : cases) {
        // Every square counts 50, so the expected points follow from the owners: after BOMB red
        // holds 2 squares and blue 3, hence 100 and 150. STEAL swaps the owners in the same
        // three-by-three block that BOMB empties.
        resumeWith({kind}, Position::of({"bbbb..", "brbr..", "bbbb..", "rb...."}));
        apply(0, {1, 1});
        settle();
        EXPECT_EQ(owners(4), after);
        EXPECT_EQ(scores(), points);
        EXPECT_TRUE(isRedsTurn());
    }
}

TEST_F(PowerUpsTest, TheSquarePowerUpCanEndTheMatch) {
    const std::string_view even = "rbrbrb", odd = "brbrbr";
    resumeWith({CLOSE}, Position::of({".brbrb", odd, even, odd, even, odd, even, odd, even}));
    apply(0, {0, 0});
    game->waitForScreen("EndScene");
}

TEST_F(PowerUpsTest, TwoBlastsAtOnceLeaveTheCountAndTheScoreRight) {
    Position position = Position::of({"......", ".....b"});
    // Both open sides border {2, 1}, so closing it completes three squares and sets off two blasts
    // along the same row. Blue's square at {5, 1} lies in both, yet costs its 50 once.
    position.leaveOpen({{1, 1}, RIGHT}).hide({1, 1}, CROSS_BOMB).leaveOpen({{3, 1}, LEFT}).hide({3, 1}, CROSS_BOMB);
    position.red.score = position.blue.score = 500;
    resumeWith({CLOSE}, position);
    apply(0, {2, 1});
    settle();
    EXPECT_EQ(match().completedSquares(), 0);
    EXPECT_EQ(scores(), std::pair(500, 450));
}

TEST_F(PowerUpsTest, ASquareThatScoredAsTheFuseWasLitCostsFiftyAtAnyFrameRate) {
    for (int framesPerSecond : {60, 20, 7}) {
        options.framesPerSecond = framesPerSecond;
        game.reset();
        resume(Position().leaveOpen({{1, 1}, RIGHT}).hide({1, 1}, BOMB).leaveOpen({{2, 1}, LEFT}));
        draw({{1, 1}, RIGHT});
        game->waitFor("50");
        settle();
        EXPECT_EQ(scores().first, 0);
        EXPECT_FALSE(game->sees("CuadradoRojo.png"));
        EXPECT_TRUE(isRedsTurn());
    }
}

TEST_F(PowerUpsTest, EachFullLineIsPaidOnceToItsOwnSide) {
    // A full row pays 1000 and a full column 1500 on top of 50 a square. In the third case one
    // STEAL flips the left halves of both rows, which completes a red row and a blue one.
    const struct {
        POWER_UP kind;
        Position position;
        std::pair<int, int> points;
    } cases[] = {
        {CLOSE, Position::of({"r.rrrr"}), {300 + 1000, 0}},
        {STEAL, Position::of({"bbbrrr"}), {300 + 1000, 0}},
        {STEAL, Position::of({"bbbrrr", "rrrbbb"}), {300 + 1000, 300 + 1000}},
        {CROSS_STEAL,
         Position::of({".b....", ".b....", ".b....", ".b....", ".b....", ".b....", ".b....", ".b....", ".b...."}),
         {450 + 1500, 0}}};
    for (const auto& [kind, position, points] : cases) {
        resumeWith({kind}, position);
        apply(0, {1, 0});
        settle();
        EXPECT_EQ(scores(), points);
    }
}

TEST_F(PowerUpsTest, SquareOnAHiddenBombDoesNotCostTheNextSquareItsMove) {
    resumeWith({CLOSE}, Position().hide({1, 1}, BOMB).leaveOpen({{5, 8}, TOP}));
    apply(0, {1, 1});
    settle();
    draw({{5, 8}, TOP});
    EXPECT_TRUE(isRedsTurn());
}

TEST_F(PowerUpsTest, SquareEarnsAFreeMoveOnlyWhenItAlsoClosesANeighbour) {
    for (const bool withNeighbour : {false, true}) {
        // The right side of {0, 0} is the left side of {1, 0}, so the power-up closes both squares
        // in that case.
        resumeWith({CLOSE}, withNeighbour ? Position().leaveOpen({{0, 0}, RIGHT}) : Position());
        apply(0, {1, 0});
        settle();
        draw({{4, 4}, TOP});
        EXPECT_EQ(isRedsTurn(), withNeighbour);
    }
}

TEST_F(PowerUpsTest, ABombSwellsBeforeItBurstsAndItsSparksPass) {
    resumeWith({BOMB}, Position().draw({{1, 1}, TOP}));
    apply(0, {1, 1});
    game->wait(0.4);
    EXPECT_TRUE(game->sees("ItemBomba.png"));
    game->wait(0.6);
    EXPECT_FALSE(game->sees("ItemBomba.png"));
    EXPECT_TRUE(game->sees("LineaPart.png"));
    settle();
    EXPECT_FALSE(game->sees("LineaPart.png"));
}

TEST_F(PowerUpsTest, SlotsAreDeadWhileTheTurnPasses) {
    resume({.blue = {.slots = {UNVEIL}}});
    draw({{0, 0}, TOP});
    // No settle comes first, so the press lands while the turn is still changing hands.
    pressSlot(0);
    settle();
    EXPECT_EQ(match().player2.kindIn(0), UNVEIL);
}

TEST_F(PowerUpsTest, InputWaitsUntilTheLastEffectAndBonusAreOver) {
    // The square closes at 0.55 s and the turn-around acts at 1.75 s; its row's bonus holds on until 4.55 s.
    resumeWith({CLOSE}, Position::of({"bbbrrr"}).hide({1, 1}, STEAL));
    apply(0, {1, 1});
    // The last try comes at 4.3 s and the loop ends at 4.4 s; the further 0.2 s passes the bonus's
    // end at 4.55 s.
    for (int tenth = 0; tenth < 44; ++tenth) {
        draw({{4, 7}, TOP});
        ASSERT_FALSE(isDrawn({{4, 7}, TOP})) << tenth;
        game->wait(0.1);
    }
    game->wait(0.2);
    EXPECT_TRUE(takesInput());
}

TEST_F(PowerUpsTest, TheMagnifyingGlassShowsTheTrapsAndDisarmsWhatWasArmed) {
    resumeWith({STEAL, UNVEIL}, Position().hide({2, 2}, BOMB));
    pressSlot(0);
    EXPECT_FALSE(game->sees("ItemBomba.png"));
    pressSlot(1);
    settle();
    EXPECT_TRUE(game->sees("ItemBomba.png"));
    // Using UNVEIL drops the armed STEAL, so the line drawn next is an ordinary one.
    for (const Shown& node : game->view().nodes)
        EXPECT_FALSE(node.image.starts_with("ItemAction"));
    draw({{0, 0}, TOP});
    EXPECT_TRUE(isDrawn({{0, 0}, TOP}));
}

} // namespace
