/*
 * Measures labels and looks at the quads they draw, using a test font in which "a" is 10 wide and
 * a line is 20 high. Sizes follow from those numbers, so another font would change nearly all the
 * expectations.
 */
#include "engine/Label.h"
#include "engine/DrawingTest.h"
#include "engine/Image.h"

using namespace engine;

namespace {

using LabelTest = DrawingTest;

TEST_F(LabelTest, MeasuresAndWraps) {
    // Width and height are given before scaling, while wrap applies after it: at scale 0.5, a wrap
    // of 35 leaves room for 70. Spaces at a break are not measured. A word wider than the wrap
    // stays whole unless breaksAnywhere is set, and then a line still takes at least one
    // character.
    const struct {
        const char* text;
        TextStyle style;
        Size size;
    } cases[] = {
        {"", {}, {0, 20}},
        {"aaa aaa aaa", {}, {110, 20}},
        {"ba", {}, {18, 20}},
        {"ñañ", {}, {30, 20}},
        {"a€\xff", {}, {30, 20}},
        {"a\n\naa", {}, {20, 60}},
        {"aaa aaa aaa", {.wrap = 70}, {70, 40}},
        {"aaa   aaa", {.wrap = 69}, {30, 40}},
        {"aaa aaa aaa", {.scale = 0.5, .wrap = 35}, {70, 40}},
        {"a aaaaaaaa a", {.wrap = 40}, {80, 60}},
        {"ñññññññññ", {.wrap = 40, .breaksAnywhere = true}, {40, 60}},
        {"aa", {.wrap = 1, .breaksAnywhere = true}, {10, 40}},
    };
    for (const auto& [text, style, size] : cases) {
        SCOPED_TRACE(text);
        const Label label(text, style);
        EXPECT_FLOAT_EQ(label.width(), size.width);
        EXPECT_FLOAT_EQ(label.height(), size.height);
    }
}

TEST_F(LabelTest, ShrinksOnlyWhileItsTextDoesNotFit) {
    // Ten letters at scale 0.5 are 50 wide, so fitting them into 25 halves the scale again and the
    // height becomes 5.
    Label name("aaaaaaaaaa", {.scale = 0.5, .fit = {25}});
    EXPECT_FLOAT_EQ(name.boxInWindow().size.width, 25);
    EXPECT_FLOAT_EQ(name.boxInWindow().size.height, 5);
    name.setText("aa");
    // The shorter text returns to the style's own scale of 0.5; it is not enlarged to fill 25.
    EXPECT_EQ(name.boxInWindow().size, (Size{10, 10}));

    // Four lines as it stands; smaller, it is broken anew into two that use the width.
    const Label page("aaa aaa aaa aaa", {.wrap = 60, .fit = {60, 36}});
    // Two lines measure 70 by 40 unscaled, so a scale of about 0.86 makes them 60 by 34.
    EXPECT_LE(page.width(), 60);
    EXPECT_GT(page.width(), 55);
    EXPECT_LE(page.height(), 36);
}

TEST_F(LabelTest, AlignsItsLines) {
    for (const auto& [align, left] : {std::pair{Align::Left, 35}, {Align::Centre, 45}, {Align::Right, 55}}) {
        Label* text = screen().add(label("aaa\na", {.align = align}), {.at = WINDOW.centre()});
        // The last quad is the single "a" of the second line. The label is 30 wide around x = 50,
        // so its left edge is at 35 and the letter has 20 to spare.
        EXPECT_EQ(drawn().quads().back().front().place, Vec2(left, 50));
        text->removeFromParent();
    }
}

TEST_F(LabelTest, SmallTextIsDrawnFromTheHalfSizePage) {
    Label* text = screen().add(label("a", {.scale = 2}), {.at = WINDOW.centre()});
    EXPECT_EQ(drawn().batches().at(0).image->decode()->w, 40);
    text->scale = 0.8;
    EXPECT_EQ(drawn().batches().at(0).image->decode()->w, 20);
}

} // namespace
