/*
 * Runs the game under a test driver and checks behaviour that belongs to the application as a
 * whole: fitting the screen, pausing and resuming, sound, and the driver's own commands. launch()
 * starts a game with the current options, and wait() moves its time on, so states that expire can
 * be checked on both sides of their limit. Two UI helper functions are tested at the end without a
 * game.
 */
#include "core/Game.h"
#include "support/GameTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ApplicationTest = GameTest;

TEST_F(ApplicationTest, TheFramePicksTheDeviceClassAndBarsKeepTheBoardInView) {
    // The design width is what the layout uses, the visible width what the frame shows of it. At
    // 1080 by 1920 a unit takes 3.75 pixels, so 1080 pixels show 288 of 384 units and the sides
    // fall outside. One pixel more than 320 is enough to change the device class.
    const struct {
        Size frame;
        DeviceClass device;
        float designWidth, visibleWidth;
    } cases[]{
        {{320, 480}, DeviceClass::Small, 320, 320},   {{321, 428}, DeviceClass::Large, 384, 384},
        {{1080, 1920}, DeviceClass::Large, 384, 288}, {{1080, 2400}, DeviceClass::Large, 384, 288},
        {{1200, 1920}, DeviceClass::Large, 384, 320},
    };
    for (const auto& [frame, device, designWidth, visibleWidth] : cases) {
        // The frame has to be set before launch() for the new game to use it.
        options.frame = frame;
        const Viewport& viewport = launch().engine.viewport();
        EXPECT_EQ(DataCache::DEVICE, device);
        EXPECT_EQ(DataCache::WIN_WIDTH, designWidth);
        // Both frame edges are converted to design units, and their distance is the visible width.
        EXPECT_NEAR(viewport.toDesign({frame.width, 0}).x - viewport.toDesign({}).x, visibleWidth, 0.01);
    }
}

TEST_F(ApplicationTest, AResumeIsRememberedForAMomentOnceTheLoaderHasFinished) {
    const auto leaveAndReturn = [this] {
        game->pause();
        game->resume();
    };
    // After half a second the loader is still at work, so this resume is not remembered.
    launch().wait(0.5);
    leaveAndReturn();
    EXPECT_FALSE(GameApplication::hasJustResumed());

    game->wait(2);
    leaveAndReturn();
    // Still remembered after 0.65 seconds and forgotten after 0.75, so the limit lies in between.
    game->wait(0.65);
    EXPECT_TRUE(GameApplication::hasJustResumed());
    game->wait(0.1);
    EXPECT_FALSE(GameApplication::hasJustResumed());
    // Both pauses count, including the one during loading.
    EXPECT_EQ(game->host().countCalls("pauseAudio"), 2);

    SoundManager::setIsEnable(false);
    leaveAndReturn();
    // With sound off a pause leaves the audio alone. The result is 0 and not 2, so the earlier
    // calls are no longer counted.
    EXPECT_EQ(game->host().countCalls("pauseAudio"), 0);
}

TEST_F(ApplicationTest, MusicIsNotRestartedAndWaitsWhileSoundIsOff) {
    launch();
    SoundManager::playMusic(Music::Beach);
    SoundManager::playMusic(Music::Beach);
    SoundManager::setIsEnable(false);
    SoundManager::setIsEnable(true);
    // Of the two starts, one comes from the first playMusic and one from switching sound back on;
    // asking again for the playing track adds none.
    EXPECT_THAT(game->host().sounds, ElementsAre("Sound/SND_BeackMusic.mp3", "Sound/SND_BeackMusic.mp3"));

    SoundManager::setIsEnable(false);
    // While sound is off, the effect is dropped and each music request replaces the one before, so
    // only the Victory track starts later.
    SoundManager::playFX(FX::BUTTON);
    SoundManager::playMusic(Music::Standard);
    SoundManager::playMusic(Music::Victory);
    EXPECT_THAT(game->host().sounds, IsEmpty());
    SoundManager::setIsEnable(true);
    EXPECT_THAT(game->host().sounds, ElementsAre("Sound/SND_VictoriaLoop.mp3"));
}

TEST_F(ApplicationTest, TheDriverAnswersABadCommandAndCarriesOn) {
    launch();
    // The commands range from empty or misshapen input to an unknown verb, missing or wrong
    // arguments, unsupported value types and a path that cannot be written.
    for (const char* line : {"", "{}", "[]", R"(["fly"])", R"(["wait"])", R"(["down", 1, "x"])", R"(["type", "a"])",
                             R"(["native", "nativebuyCoins5"])", R"(["set", "KEY", []])", R"(["set", "KEY", 1.5])",
                             R"(["shot", "/dev/null/a.png"])"})
        EXPECT_TRUE(game->execute(Json::parse(line)).has("error")) << line;

    // The same game must still take commands after those errors, and a value must come back with
    // the type it was set with.
    for (const Json& value : {Json(true), Json(7), Json("seven")}) {
        game->set("KEY", value);
        EXPECT_EQ(game->get("KEY"), value);
    }
    EXPECT_TRUE(game->get("ABSENT").isNull());
    EXPECT_EQ(game->screen(), "Loader");
}

TEST(UiFunctions, GroupsDigits) {
    // Groups are counted from the right, up to the largest int. Negative numbers stay ungrouped.
    const std::pair<int, std::string_view> cases[]{
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {2147483647, "2,147,483,647"}, {-1000, "-1000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(groupedNumber(value), text);
}

TEST(UiFunctions, ATouchMustLieStrictlyInsideWholeEdges) {
    // A centre of 100.7 and a size of 41 put the edges at 80.2 and 121.2, which become 80 and 121.
    // With the exact edges 80.1 would be outside and 121 inside; a touch on the edge itself does
    // not count.
    const std::pair<float, bool> cases[]{{80, false}, {80.1f, true}, {120.9f, true}, {121, false}};
    for (const auto& [x, inside] : cases) {
        EXPECT_EQ(isTouchInside({x, 100}, {100.7, 100}, {41, 40}, Anchor::CENTRE), inside) << x;
        // The same numbers with the axes exchanged check the vertical edges.
        EXPECT_EQ(isTouchInside({100, x}, {100, 100.7}, {40, 41}, Anchor::CENTRE), inside) << x;
    }
}

} // namespace
