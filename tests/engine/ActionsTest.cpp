/*
 * Checks the timing of node actions by letting steps append letters to a string and comparing it
 * with the expected order. Tests schedule actions on nodes, move the engine's clock by hand in one
 * or more frames, then read the letters or the node's properties. No real time passes, so the
 * results don't depend on the machine's speed.
 */
#include "engine/DrawingTest.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class ActionsTest : public DrawingTest {
protected:
    Node* newNode() { return screen().add(make<Node>()); }
    Action note(char mark) {
        return call([this, mark] { marks += mark; });
    }
    // Splits the time into equal frames; with the default of one, all that falls due within it
    // must be caught up in a single advance.
    void play(Seconds time, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.advance(time / frames);
    }

    std::string marks;
};

TEST_F(ActionsTest, StepsRunInOrderOfDueTimeAtAnyFrameRate) {
    for (const int frames : {1, 7, 20, 60, 1000}) {
        marks.clear();
        Node* first = newNode();
        Node* second = newNode();
        // Due times are a 0.1, b 0.2 + 0.29 = 0.49, c 0.5, d 0.51, e 0.52 and f 1.0. With one
        // frame they all fall into the same advance and must still be sorted.
        first->run(sequence(delay(0.5s), note('c'), delay(0.5s), note('f')));
        second->run(sequence(delay(0.1s), note('a'), delay(0.41s), note('d')));
        // What a step starts counts from the step's due time, not from the frame's end.
        second->after(0.2s, [&] { first->run(sequence(delay(0.29s), note('b'), delay(0.03s), note('e'))); });
        play(1s, frames);
        EXPECT_EQ(marks, "abcdef") << frames << " frames";
    }
}

TEST_F(ActionsTest, StartValuesAreReadWhenAStepBeginsAndRelativeMovesAddUp) {
    Node* node = newNode();
    node->run(together(moveBy(1s, {10, 0}), moveBy(2s, {20, 40})));
    node->run(sequence(delay(1s), scaleTo(1s, 5)));
    node->opacity = 100;
    node->run(sequence(fadeIn(1s), fadeTo(0s, 10), fadeOut(1s)));

    play(0.5s);
    // Halfway from 0 to 255: fadeIn ignores the 100 set above, from which it would have reached
    // 177.5.
    EXPECT_FLOAT_EQ(node->opacity, 127.5f);
    node->scale = 3;
    play(1s);
    EXPECT_FLOAT_EQ(node->opacity, 127.5f);
    // The scaling begins at 1 s, from the 3 set meanwhile, so halfway to 5 it stands at 4.
    EXPECT_FLOAT_EQ(node->scale.x, 4);
    play(1s);
    EXPECT_EQ(node->position, Vec2(30, 40));
}

TEST(Easing, HitsItsMarks) {
    const struct {
        Easing easing;
        float at, expected;
    } cases[]{
        {easeIn(2), 0.5f, 0.25f},        {easeOut(2), 0.25f, 0.5f},          {easeInOut(2), 0.75f, 0.875f},
        {elasticOut(), 0.15f, 1.35355f}, {elasticIn(0.4f), 0.8f, -0.25f},    {elasticInOut(0.7f), 0.5f, 0.5f},
        {bounceOut(), 1 / 2.75f, 1},     {bounceOut(), 1.5f / 2.75f, 0.75f},
    };
    // easeOut(2) is a square root: 0.25 gives 0.5. The elastic curves leave the range from 0 to 1,
    // so eased values must not be clamped.
    for (const auto& [easing, at, expected] : cases) {
        EXPECT_NEAR(easing(at), expected, 1e-4) << at;
        // The ends are compared exactly, without the tolerance used between them.
        EXPECT_EQ(easing(0), 0);
        EXPECT_EQ(easing(1), 1);
    }
}

TEST_F(ActionsTest, ADelayOfZeroIsTheNextFrame) {
    newNode()->run(sequence(delay(0s), note('a'), delay(0s), note('b')));
    // An instant step repeated forever runs once a frame here, instead of looping endlessly within
    // one.
    newNode()->run(forever(note('.')));
    EXPECT_EQ(marks, "");
    play(1s);
    EXPECT_EQ(marks, "a.");
    play(1s);
    EXPECT_EQ(marks, "a.b.");
}

TEST_F(ActionsTest, ActionsWaitOffTheSceneAndCanBeStoppedThere) {
    const Ref<Node> waiting = make<Node>();
    const Ref<Node> stopped = make<Node>();
    waiting->run(sequence(delay(1s), note('w')));
    stopped->run(note('s'));
    // These 5 seconds don't count for the waiting node, whose delay of 1 s starts once it is on
    // the scene.
    play(5s);
    stopped->stopActions();
    screen().add(waiting);
    screen().add(stopped);
    play(0.9s);
    EXPECT_EQ(marks, "");
    play(0.1s);
    EXPECT_EQ(marks, "w");
}

TEST_F(ActionsTest, RemovalDropsTheSubtreesScheduleButNotTheInstantStepsAfterIt) {
    const Ref<Node> parent = make<Node>();
    Node* child = screen().add(parent)->add(make<Node>());
    child->every(0.4s, [this] { marks += 't'; });
    // The repeating callback survives stopActions: it ticks at 0.4 and 0.8 s, before the removal
    // at 1 s.
    child->stopActions();
    child->run(sequence(delay(2s), note('x')));
    // The second removeSelf does nothing and 'a' still follows in the same instant, but the delay
    // after it is dropped, so 'y' is not heard even when the parent returns.
    parent->run(sequence(delay(1s), removeSelf(), removeSelf(), note('a'), delay(0.1s), note('y')));
    play(1s);
    screen().add(parent);
    play(5s);
    EXPECT_EQ(marks, "tta");
}

TEST_F(ActionsTest, ACallbackMayRemoveItsOwnNodeOrReplaceItsScene) {
    Node* node = newNode();
    const std::weak_ptr<Node> watch = node->weak_from_this();
    const auto reply = node->guard([this] { marks += 'r'; });
    node->after(0.1s, [node] {
        node->removeFromParent();
        // The node is written to after its removal, so it must stay alive until its callback
        // returns.
        node->position = {1, 1};
        replaceScene(sceneOf<Layer>());
        replaceScene(sceneOf<Layer>());
    });
    reply();
    play(1s, 2);
    // The guarded function outlives its node and then does nothing, which leaves the single 'r' of
    // the first call.
    reply();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(marks, "r");
}

TEST_F(ActionsTest, PausingIsNotCountedAndSparesLaterChildren) {
    Node* parent = newNode();
    parent->add(make<Node>())->run(sequence(delay(1s), note('h')));
    parent->pause();
    parent->pause();
    parent->add(make<Node>())->run(sequence(delay(1s), note('l')));
    play(3s);
    // One resume undoes both pauses. The earlier child still needs its full second, while the
    // child added after the pause has already run.
    parent->resume();
    play(0.9s);
    EXPECT_EQ(marks, "l");
    play(0.1s);
    EXPECT_EQ(marks, "lh");
}

TEST_F(ActionsTest, FastForwardPlaysOnePausedSubtreeAlone) {
    Node* inside = newNode();
    inside->after(1s, [&] { inside->add(make<Node>())->run(sequence(delay(1s), note('i'))); });
    newNode()->run(sequence(delay(1s), note('o')));
    inside->pause();
    // The first second adds the child and the next plays its delay, all within this call; 'o'
    // waits for the ordinary clock.
    inside->fastForward(2s);
    EXPECT_EQ(marks, "i");
    play(1s);
    EXPECT_EQ(marks, "io");
}

TEST_F(ActionsTest, AnAnimationShowsEachFrameInTurnAndKeepsTheLast) {
    assets.addAnimation("blink", {{"Flag.png", "Dot.png", "Empty.png"}, 0.1s});
    Sprite* blinking = screen().add(sprite("Backdrop.png"));
    blinking->run(animate("blink"));
    // Half a frame's time puts the checks at 0.05, 0.15, 0.25 and 0.35 s, away from the changes;
    // the last lies past the end.
    play(0.05s);
    for (const char* frame : {"Flag.png", "Dot.png", "Empty.png", "Empty.png"}) {
        EXPECT_EQ(blinking->image(), frame);
        play(0.1s);
    }
}

} // namespace
