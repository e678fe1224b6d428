/*
 * Checks how lines are drawn and scored and how the turn passes, using touches, drags and direct
 * calls on the match's squares. A line that closes nothing puts the match in TURN_CHANGE before
 * the other side plays, while one that closes a square leaves the turn where it was. Later tests
 * follow a match to EndScene and watch the CPU take its turn.
 */
#include "match/SquareObject.h"
#include "support/MatchTest.h"

namespace {

using SIDE::BOTTOM, SIDE::LEFT, SIDE::RIGHT, SIDE::TOP;
using enum PLAYER_TYPE;
using TurnsTest = MatchTest;

TEST_F(TurnsTest, ANewBoardIsFairAndOpensAfterTheCountDown) {
    open(GameMode::Local);
    game->wait(3.5);
    EXPECT_TRUE(game->sees("Start.png"));
    EXPECT_FALSE(takesInput());
    game->wait(0.2);
    EXPECT_TRUE(takesInput());

    int hidden = 0;
    for (int index = 0; index < SQUARE_COUNT; ++index) {
        const SquareObject& square = *match().squareAt(squareCell(index));
        // With at most two sides drawn, no square can be closed by the first line.
        EXPECT_LE(square.getNumSidesCompletes(), 2);
        hidden += square.getHiddenPowerUp() != POWER_UP::NONE;
        // A side on the board's edge has no neighbour to share it and must already be drawn.
        for (SIDE side : ALL_SIDES)
            EXPECT_TRUE(square.hasSide(side) || isOnBoard(across({squareCell(index), side}).square));
    }
    EXPECT_THAT(hidden, testing::AllOf(testing::Ge(3), testing::Le(6)));
}

TEST_F(TurnsTest, WhichDragsDrawALine) {
    // Dot {2, 2} is the top left corner of square {2, 2}. The limits differ by direction: 50 to
    // the right draws nothing, while 50 to the left does. A drag of 20 is too short, and one close
    // to the diagonal names no line.
    const struct {
        Vec2 drag;
        std::optional<SquareSide> line;
    } cases[] = {{{30, 0}, {{{2, 2}, TOP}}},
                 {{-50, 3}, {{{1, 2}, TOP}}},
                 {{0, 30}, {{{2, 1}, LEFT}}},
                 {{0, -90}, {{{2, 2}, LEFT}}},
                 {{50, 0}, {}},
                 {{0, 50}, {}},
                 {{20, 0}, {}},
                 {{30.2, 30.7}, {}}};
    for (const auto& [drag, line] : cases) {
        resume({});
        const Vec2 dot = game->view().findAll("Punto.png").at(dotIndex({2, 2})).at;
        game->down(dot);
        game->move(dot + drag);
        game->up(dot + drag);
        EXPECT_EQ(match().getTurn(), line ? TURN_CHANGE : PLAYER_1) << drag.x << ", " << drag.y;
        EXPECT_TRUE(!line || (isDrawn(*line) && isDrawn(across(*line))));
    }
}

TEST_F(TurnsTest, ADragThatDrawsNothingIsNoMove) {
    Position position = Position().draw({{0, 0}, TOP});
    position.red.slots = {POWER_UP::CLOSE};
    resume(position);
    draw({{0, 0}, TOP});
    game->drawLine(6, 0, 1, 0);
    EXPECT_EQ(match().getTurn(), PLAYER_1);

    apply(0, {3, 3});
    settle();
    // CLOSE has drawn all four sides of {3, 3}, so its top is no new line.
    draw({{3, 3}, TOP});
    EXPECT_EQ(match().getTurn(), PLAYER_1);
}

TEST_F(TurnsTest, AValueThatIsNoSideLeavesASquareAsItIs) {
    resume(Position().leaveOpen({{2, 2}, TOP}));
    SquareObject& square = *match().squareAt({2, 2});
    for (const SIDE wrong : {SIDE::NONE, static_cast<SIDE>(5)}) {
        EXPECT_EQ(square.getActivationOrderOfSide(wrong), -1);
        EXPECT_EQ(square.getSide(wrong), NONE);
        EXPECT_EQ(square.getPositionLine(wrong), square.getPositionLine(BOTTOM));
        square.setSide(wrong, PLAYER_1);
        EXPECT_EQ(square.getNumSidesCompletes(), 3);
    }

    game->host();
    match().squareAt({4, 4})->changeOwner(0s, true);
    settle();
    EXPECT_THAT(game->host().log, testing::Contains("NONE!?"));
    EXPECT_EQ(match().squareAt({4, 4})->getOwner(), NONE);
    EXPECT_EQ(scores(), std::pair(0, 0));
}

TEST_F(TurnsTest, ACancelledTouchLetsGoOfItsDot) {
    resume({});
    game->down(game->dotAt(2, 2));
    game->engine.touchCancel();
    game->down({1, 1});
    // From a dot still held this move would draw a line, but the new touch began away from it.
    game->move(game->dotAt(2, 2) + Vec2{30, -5});
    EXPECT_EQ(match().getTurn(), PLAYER_1);
}

TEST_F(TurnsTest, AChainGrowsByFiftyUntilTheTurnPasses) {
    resume(Position()
               .leaveOpen({{0, 0}, RIGHT})
               .leaveOpen({{1, 0}, LEFT})
               .leaveOpen({{4, 4}, TOP})
               .leaveOpen({{0, 8}, TOP}));
    // This one line is shared by {0, 0} and {1, 0}, so it closes both, for 50 and 100.
    draw({{0, 0}, RIGHT});
    draw({{4, 4}, TOP});
    draw({{2, 6}, TOP});
    // The wait lets the turn reach blue, whose chain starts again at 50.
    game->wait(1);
    draw({{0, 8}, TOP});
    settle();
    EXPECT_EQ(scores(), std::pair(50 + 100 + 150, 50));
    EXPECT_EQ(match().getTurn(), PLAYER_2);
    EXPECT_TRUE(game->sees("300"));
}

TEST_F(TurnsTest, ARowAndAColumnArePaidTogether) {
    const std::string_view column = "r.....";
    resume(Position::of({".rrrrr", column, column, column, column, column, column, column, column})
               .leaveOpen({{0, 0}, TOP}));
    draw({{0, 0}, TOP});
    game->waitFor("3,000");
    settle();
    // The corner square belongs to both lines, hence 6 + 9 - 1 = 14 squares. Together the row and
    // column pay 3000, more than their 1000 and 1500 apart.
    EXPECT_EQ(scores().first, 14 * 50 + 3000);
}

TEST_F(TurnsTest, TheLastSquareEndsTheMatchAndATieGoesToBlue) {
    const std::string_view even = "rbrbrb", odd = "brbrbr";
    resume(Position::of({".brbrb", odd, even, odd, even, odd, even, odd, even}).leaveOpen({{0, 0}, TOP}));
    draw({{0, 0}, TOP});
    game->waitForScreen("EndScene");
    EXPECT_FALSE(DataCache::END_PLAYER_1_WIN);
    // The 54 squares split 27 to 27, and the chequered colours complete no row or column.
    EXPECT_EQ(DataCache::SCORE_PLAYER_WIN, 27 * 50);
    EXPECT_EQ(DataCache::END_PLAYER_2_COUNT_WIN, 1);
    EXPECT_FALSE(game->get("GAME_SAVED_LOCAL_MULTI").asFlag(true));
}

TEST_F(TurnsTest, TheOptionsHoldTheCpuUntilTheyClose) {
    resume(Position().against(Difficulty::Easy, PLAYER_1));
    draw({{0, 0}, TOP});
    game->back();
    game->wait(5);
    EXPECT_EQ(match().getTurn(), CPU);
    game->tap("CierreOpciones.png");
    game->wait(4);
    EXPECT_EQ(match().getTurn(), PLAYER_1);
}

TEST_F(TurnsTest, TheHarderTheCpuTheFewerSquaresItOverlooks) {
    const auto squaresTaken = [this](Difficulty difficulty) {
        int taken = 0;
        for (int i = 0; i < 40; ++i) {
            resume(Position().against(difficulty, CPU).leaveOpen({{3, 3}, TOP}));
            game->wait(0.65);
            // Only one square lacks a single line, so each of the 40 tries adds 1 or 0.
            taken += match().completedSquares();
        }
        return taken;
    };
    EXPECT_EQ(squaresTaken(Difficulty::Hard), 40);
    EXPECT_NEAR(squaresTaken(Difficulty::Medium), 30, 6);
    EXPECT_NEAR(squaresTaken(Difficulty::Easy), 20, 7);
}

} // namespace
