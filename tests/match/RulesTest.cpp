/*
 * Checks the match's rules and its motion arithmetic by calling them directly, with no game
 * running. The blast tests walk the areas that bombs hit and compare shared lines and delays; the
 * others feed tables or single values through verdictOf, ratingAfter, computeVelocity and
 * updateMotion.
 */
#include "match/Rules.h"
#include "match/MotionBody.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Rules, ABlastErasesEveryLineFromBothOfItsSquares) {
    for (int index = 0; index < SQUARE_COUNT; ++index)
        for (const auto& area : {bombArea(squareCell(index)), crossBombArea(squareCell(index))})
            for (const Hit& hit : area)
                for (SIDE side : ALL_SIDES) {
                    const SquareSide other = across({hit.square, side});
                    if (!hit.sides.contains(side) || !isOnBoard(other.square))
                        continue;
                    // Neighbouring squares share a line, so an area that erased it from one alone
                    // would leave the two disagreeing about it.
                    const auto twin = std::ranges::find(area, other.square, &Hit::square);
                    ASSERT_TRUE(twin != area.end() && twin->sides.contains(other.side)) << "centre " << index;
                }
}

TEST(Rules, ABlastTakesLongerTheFurtherItReaches) {
    const auto longest = [](const std::vector<Hit>& area) { return std::ranges::max(area, {}, &Hit::delay).delay; };
    EXPECT_NEAR(longest(bombArea({0, 0})), 0.44, 1e-5);
    EXPECT_NEAR(longest(bombArea({2, 4})), 0.74, 1e-5);
    EXPECT_NEAR(longest(crossBombArea({0, 4})), 0.3, 1e-5);
    // The row's six squares and the column's nine share the centre: 6 + 9 - 1 = 14.
    EXPECT_EQ(crossBombArea({0, 4}).size(), 14u);
}

TEST(Rules, Verdicts) {
    using enum POWER_UP;
    using enum Verdict;
    const struct {
        POWER_UP effect;
        int won;
        int lost;
        Verdict verdict;
    } cases[] = {{BOMB, 2, 0, Perfect},        {BOMB, 1, 0, None},       {BOMB, 3, 1, Bad},
                 {BOMB, 4, 2, Nice},           {BOMB, 0, 5, None},       {CROSS_BOMB, 0, 2, Bad},
                 {CROSS_BOMB, 0, 1, None},     {STEAL, 4, 2, Nice},      {STEAL, 3, 2, Bad},
                 {CROSS_STEAL, 2, 0, None},    {CROSS_STEAL, 5, 2, Bad}, {CROSS_STEAL, 6, 3, Nice},
                 {CROSS_STEAL, 3, 0, Perfect}, {CROSS_STEAL, 0, 9, None}};
    // The second argument holds the net gain and the loss. For BOMB a net gain of 2 is Perfect
    // with nothing lost, Bad with 1 lost and Nice with 2.
    for (const auto& [effect, won, lost, verdict] : cases)
        EXPECT_EQ(verdictOf(effect, {won - lost, lost}), verdict) << int(effect) << ": " << won << " to " << lost;
}

TEST(Rules, ARatingMovesByAWholeTwentieth) {
    EXPECT_EQ(ratingAfter(1000, true), 1050);
    EXPECT_EQ(ratingAfter(1000, false), 950);
    // A twentieth of 19 is 0 in whole numbers, so the win adds nothing.
    EXPECT_EQ(ratingAfter(19, true), 19);
    EXPECT_EQ(ratingAfter(-40, false), 0);
}

TEST(Motion, DragStopsABodyWithoutTurningItAround) {
    using MotionMath::computeVelocity, MotionMath::UNLIMITED;
    // Drag of 10 would carry 3 on to -7, so the result stops at 0.
    EXPECT_EQ(computeVelocity(1, 3, 0, 10, UNLIMITED), 0);
    EXPECT_EQ(computeVelocity(1, -30, 0, 10, UNLIMITED), -20);
    EXPECT_EQ(computeVelocity(1, 50000, 0, 0, UNLIMITED), 50000);
    EXPECT_EQ(computeVelocity(1, 5, 20, 10, 12), 12);
}

TEST(Motion, ThrustTurnsWithTheBodyAndHasALimit) {
    const struct {
        MotionBody start;
        engine::Vec2 afterASecond;
    } flights[] = {{{.acceleration = {0, -10}}, {0, -5}},
                   {{.thrust = 10, .maxThrust = 100}, {-5, 0}},
                   {{.acceleration = {2, 0}, .angle = 90, .thrust = 10, .maxThrust = 100}, {1, -5}},
                   {{.angle = 180, .thrust = 10, .maxThrust = 4}, {2, 0}},
                   {{.velocity = {10, 10}, .acceleration = {5, 0}, .moves = false}, {0, 0}}};
    // Each body is copied, because updateMotion changes it and the table is const. Distance
    // follows the mean speed: thrust capped at 4 from rest covers 2 in a second.
    for (auto [body, afterASecond] : flights) {
        body.updateMotion(1);
        EXPECT_NEAR(body.position.x, afterASecond.x, 1e-4);
        EXPECT_NEAR(body.position.y, afterASecond.y, 1e-4);
    }
}

} // namespace
