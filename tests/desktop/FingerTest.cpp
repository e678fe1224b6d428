/*
 * Checks that a drag is cut into short steps on a straight line that ends exactly at the mouse.
 */
#include "desktop/Finger.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;

TEST(Finger, SlidesStraightToTheMouseInSmallSteps) {
    constexpr Vec2 FROM{64.75, 441.5};
    for (const Vec2 way : {Vec2{1, 0}, Vec2{-42.5, 0}, Vec2{300, -400}}) {
        Vec2 place = FROM;
        for (const Vec2 step : desktop::dragSteps(FROM, FROM + way)) {
            const Vec2 move = step - place;
            EXPECT_LE(std::hypot(move.x, move.y), 5);
            // Equal angles rule out a step that strays sideways or turns back.
            EXPECT_NEAR(std::atan2(move.y, move.x), std::atan2(way.y, way.x), 0.001);
            place = step;
        }
        EXPECT_EQ(place, FROM + way);
    }
    EXPECT_TRUE(desktop::dragSteps(FROM, FROM).empty());
}
