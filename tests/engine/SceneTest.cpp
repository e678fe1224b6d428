/*
 * Drives the scene tree as a player would, with touches, keys and passing time, and checks what is
 * drawn and who hears the input. Listeners and buttons append characters to one shared string, so
 * the order of events can be compared as text. Time moves only when a test advances the engine,
 * which makes animations, fades and coasting repeatable. The last two tests stand apart and check
 * text decoding and the random sequence.
 */
#include "driver/View.h"
#include "engine/DrawingTest.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TextBox.h"
#include "engine/Utf8.h"

#include <cstdlib>

using namespace engine;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Field;

namespace {

/// Claims every touch, and writes down what it hears.
struct Listener : Layer {
    // One character for each event: the name for a touch begun, "." for ended, "!" for cancelled
    // and "<" for the back key. The string is borrowed and has to outlive the layer.
    Listener(std::string& heard, char name) : heard(heard), name(name) { listenForTouches(); }
    bool onTouchBegan(Vec2) override { return heard += name, true; }
    void onTouchEnded(Vec2) override { heard += '.'; }
    void onTouchCancelled() override { heard += '!'; }
    void onBackKey() override { heard += '<'; }

    std::string& heard;
    char name;
};

class SceneTest : public DrawingTest {
protected:
    /// A button of 40 x 40 in the middle of the window.
    ScaleMenuItem* addButton(Node& parent, char name) {
        // The button shrinks to 0.5 of its size within 0.2 s of being pressed.
        const auto item = make<ScaleMenuItem>(sprite("Flag.png"), 0.2s, 0.5, [this, name] { heard += name; });
        return parent.add(make<Menu>())->add(item, {.at = WINDOW.centre()});
    }
    TableView* addTable(int rowCount) {
        // Rows are 40 high in a window 100 high; the offsets expected below rest on that.
        std::vector<Ref<Node>> rows;
        std::generate_n(std::back_inserter(rows), rowCount, [] { return sprite("Flag.png"); });
        return screen().add(make<TableView>(WINDOW, rows));
    }
    /// What a tap makes heard.
    std::string tap(Vec2 point = WINDOW.centre()) {
        // Clears what was heard before, so earlier events have to be checked before the next tap.
        heard.clear();
        engine.touchDown(point);
        engine.touchUp(point);
        return heard;
    }
    void play(Seconds time) {
        // Steps of 10 ms let animations run through their stages as in a game; a time between two
        // steps is rounded up.
        for (Seconds played{}; played < time; played += 10ms)
            engine.advance(10ms);
    }
    std::vector<Shown> shown() { return View::of(*runningScene(), false).nodes; }

    std::string heard;
};

TEST_F(SceneTest, ChildrenCountFromTheCornerRotationIsClockwiseAndLayersScaleAboutTheirCentre) {
    Node* layer = screen().add(make<Layer>(), {.at = Vec2{5, 0}, .scale = 0.5});
    Node* flag = layer->add(sprite("Flag.png"), {.at = Vec2{20, 20}});
    // The flag's corner is the layer's corner (0, 0). Halved about the centre (50, 50) it comes to
    // (25, 25), and the layer's own place adds 5 to x.
    EXPECT_EQ(flag->boxInWindow().origin, Vec2(30, 25));

    flag->rotation = 90;
    // y grows upwards, so (20, 40) is the middle of the top edge. A quarter turn clockwise carries
    // it to the right of the flag's centre (20, 20), to (40, 20).
    const Vec2 topMiddle = flag->toParent()({20, 40});
    EXPECT_NEAR(topMiddle.x, 40, 1e-4);
    EXPECT_NEAR(topMiddle.y, 20, 1e-4);
}

TEST_F(SceneTest, DrawsByZThenByArrivalAndNeverAttachesTwice) {
    Node* parent = screen().add(sprite("Backdrop.png"), {.at = WINDOW.centre()});
    const Ref<Sprite> flag = sprite("Flag.png");
    parent->add(flag, 1);
    parent->add(sprite("Dot.png"), 1);
    parent->add(sprite("Empty.png"), -1);
    // Adding the flag again moves it behind Dot.png in the order of arrival, though both have z 1,
    // and doesn't list it twice. The child with z -1 is drawn before its parent.
    parent->add(flag, 1);
    const auto image = [](const char* name) { return Field(&Shown::image, name); };
    EXPECT_THAT(shown(), ElementsAre(image("Empty.png"), image("Backdrop.png"), image("Dot.png"), image("Flag.png")));
}

TEST_F(SceneTest, OpacityCascadesThroughMenusAndItemsButNotSpritesOrPlainNodes) {
    ScaleMenuItem* button = addButton(*screen().add(make<Node>(), {.opacity = 0}), 'b');
    button->image()->add(sprite("Dot.png"));
    // Menu and item multiply: 127.5 * 127.5 / 255 is 63.75, shown as 64. The plain node's 0
    // doesn't reach the button, nor does the button's value reach the dot inside its sprite.
    button->menu()->opacity = button->opacity = 127.5f;
    EXPECT_THAT(shown(), ElementsAre(Field(&Shown::opacity, 64), Field(&Shown::opacity, 255)));
}

TEST_F(SceneTest, TouchesGoByPriorityThenToTheLastToEnterWhateverItsZ) {
    Node* panel = screen().add(make<Node>());
    MenuItem* button = addButton(*panel, 'b');
    const auto older = make<Listener>(heard, 'o');
    screen().add(older, 9);
    screen().add(make<Listener>(heard, 'n'), -9);
    // The point lies outside the button. The later listener wins in spite of its z of -9, and
    // adding the older one again makes that the latest.
    EXPECT_EQ(tap({1, 1}), "n.");
    screen().add(older, 9);
    EXPECT_EQ(tap({1, 1}), "o.");

    // Neither full transparency nor a paused screen keeps a button from being pressed. It outranks
    // both listeners by priority, though it entered first.
    button->opacity = 0;
    screen().pause();
    EXPECT_EQ(tap(), "b");
    button->enabled = false;
    // A disabled button, or one under a hidden parent, lets the touch through to the listener.
    EXPECT_EQ(tap(), "o.");
    button->enabled = true;
    panel->visible = false;
    EXPECT_EQ(tap(), "o.");
}

TEST_F(SceneTest, AButtonShrinksWhileHeldAndActsOnlyWhenReleasedOnIt) {
    ScaleMenuItem* button = addButton(screen(), 'b');
    engine.touchDown(WINDOW.centre());
    play(0.2s);
    EXPECT_EQ(button->image()->scale.y, 0.5);
    // Off the button it grows back though the finger is still down, and the release there does
    // nothing.
    engine.touchMove({1, 2});
    play(0.2s);
    EXPECT_EQ(button->image()->scale.y, 1);
    EXPECT_EQ(button->menu()->lastTouchPoint, Vec2(1, 2));
    engine.touchUp({1, 2});

    engine.touchDown(WINDOW.centre());
    engine.touchCancel();
    // The touch was cancelled, so this release no longer belongs to a press.
    engine.touchUp(WINDOW.centre());
    EXPECT_EQ(heard, "");
}

TEST_F(SceneTest, AFadeBlocksInputAndTheOldScreenOutlivesIt) {
    // A weak pointer watches the old layer without keeping it alive itself.
    const std::weak_ptr<Node> old = screen().add(make<Listener>(heard, 'o'))->weak_from_this();
    engine.touchDown({1, 1});
    replaceScene(sceneOf<Listener>(heard, 'n'), 0.5s);
    play(0.4s);
    engine.backKey();
    // Replacing the scene cancels the touch in progress, and the back key pressed during the fade
    // reaches neither screen.
    EXPECT_EQ(heard, "o!");
    EXPECT_EQ(tap(), "");
    EXPECT_FALSE(old.expired());
    // Brings the total to about 0.51 s, just past the fade of 0.5 s, when the old scene is
    // released.
    play(0.11s);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(tap(), "n.");
}

TEST_F(SceneTest, PullingAListDownLowersItAndItSpringsBackShortOrLong) {
    // At rest the first row touches the top of the window: 100 - 40 = 60 for one row and 100 - 400
    // = -300 for ten. So a short list rests above 0 and a long one below it.
    for (const auto& [rows, rest] : {std::pair{1, 60.0f}, {10, -300.0f}}) {
        TableView* table = addTable(rows);
        table->onRowTouched = [this](int, Vec2) { heard += 'r'; };
        EXPECT_EQ(table->offset(), rest);
        engine.touchDown({20, 90});
        engine.touchMove({20, 50});
        EXPECT_EQ(table->offset(), rest - 40);
        EXPECT_TRUE(table->isDragging());
        engine.touchUp({20, 50});
        play(1s);
        EXPECT_EQ(table->offset(), rest);
        // A touch that turned into a drag must not count as a touch on a row.
        EXPECT_EQ(heard, "");
    }
}

TEST_F(SceneTest, AFlungListCoastsToItsLastRowWhichMayRemoveIt) {
    TableView* table = addTable(6);
    engine.touchDown({20, 10});
    // Moves 15 units every 10 ms, so the list has speed when it is released. The six rows start at
    // 100 - 240 = -140 and the finger covers 45 of that; coasting has to do the rest.
    for (const int y : {25, 40, 55}) {
        engine.touchMove({20, y});
        play(10ms);
    }
    engine.touchUp({20, 55});
    play(2s);
    EXPECT_EQ(table->offset(), 0);
    // At offset 0 the last row stands at the bottom, and 100 / 40 leaves room for two whole rows
    // and part of a third.
    EXPECT_EQ(shown().size(), 3U);

    // The callback goes on using its captures after removing the list, so the list must stay alive
    // until the call returns. Rows count from 0, so the sixth is "5".
    table->onRowTouched = [&](int row, Vec2) {
        table->removeFromParent();
        heard += std::to_string(row);
    };
    EXPECT_EQ(tap({20, 10}), "5");
}

TEST_F(SceneTest, AHiddenTextBoxTakesTheKeyboardAndCountsCharacters) {
    const TextBox::Options options{.maxLength = 3,
                                   .keyboard = {.input = Keyboard::Input::AllCapitals},
                                   .onChanged = [this](const std::string& text) { heard += text + "|"; }};
    TextBox* box = screen().add(make<TextBox>(options), {.hidden = true});
    box->setText("Ñ");
    box->open();
    // The accent survives capitalisation, the line break is dropped, and "b" is the fourth
    // character and finds no room. The limit counts characters and not bytes: "ÑÉA" takes five
    // bytes. The earlier setText is not reported as a change.
    engine.openTextBox()->type("é\nab");
    engine.openTextBox()->eraseLast(2);
    EXPECT_EQ(heard, "ÑÉA|Ñ|");

    // Removing an open box has to close the keyboard too, and just once.
    box->removeFromParent();
    play(10ms);
    EXPECT_EQ(engine.openTextBox(), nullptr);
    EXPECT_EQ(device.takeRecord().countCalls("hideKeyboard"), 1);
}

TEST(Utf8, RoundTripsAndReplacesWhatIsMalformed) {
    EXPECT_EQ(decodeUtf8("añ’😀"), U"añ’😀");
    EXPECT_EQ(encodeUtf8(U"añ’😀"), "añ’😀");
    // Each malformed byte gives a replacement character of its own, so a broken sequence of three
    // bytes yields three.
    for (const std::string_view broken : {"\xC3", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF"})
        EXPECT_EQ(decodeUtf8(broken), std::u32string(broken.size(), U'\uFFFD'));
}

TEST(Random, GivesThePosixSequence) {
    for (const long seed : {0L, 1L, 1798292553L}) {
        Random generator(seed);
        // lrand48 keeps its state for the whole process, so it is seeded anew beside each
        // generator.
        srand48(seed);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(generator.next(), lrand48());
    }
}

} // namespace
