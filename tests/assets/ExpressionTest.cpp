/*
 * Checks the expressions in asset sources: define extends a scope, interpolate fills braces from
 * it, and faults throw.
 */
#include "assets/Expression.h"

#include <gtest/gtest.h>

using namespace assets;

TEST(Expression, FillsInTheBraces) {
    Scope scope{{"t", 0.25}};
    // Statements run in order, so t doubles from 0.25 to 0.5 before half copies it.
    define("side = 'red'; t = 2*t; half = t;", scope);
    // Angles are in degrees and results keep four decimals. A ramp is clamped and may run
    // downwards: ramp(3, 6, 2) is (3 - 6) / (2 - 6) = 0.75.
    const std::pair<const char*, const char*> cases[] = {
        {"{1 + 2*3} {(1 + 2)*3} {8 - 2 - 1} {8/2/2} {2*-.5}", "7 9 5 2 -1"},
        {"#tile-{side} {half}", "#tile-red 0.5"},
        {"{sin(30)} {cos(270)} {1/3}", "0.5 0 0.3333"},
        {"{mod(-1, 4)} {floor(-.5)} {min(3, 1, 2)} {clamp(9, 0, 2)}", "3 -1 1 2"},
        {"{lerp(10, 20, t)} {ramp(3, 2, 6)} {ramp(9, 2, 6)} {ramp(3, 6, 2)}", "15 0.25 1 0.75"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(interpolate(text, scope), expected);
}

TEST(Expression, RejectsWhatItCannotWorkOut) {
    for (const char* text : {"{1 +}", "{(1}", "{1 2}", "{x}", "{tan(1)}", "{pow(2)}", "{1/0}", "{sqrt(-1)}", "{1"})
        EXPECT_THROW(interpolate(text, {}), std::runtime_error) << text;
    EXPECT_THROW(parseRanges("5-2"), std::runtime_error);
}
