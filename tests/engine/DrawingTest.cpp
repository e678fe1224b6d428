/*
 * Checks how sprites, sheets and labels find their assets and what reaches the screen. Tests place
 * sprites on the fixture's scene, collect them on its canvas, then count quads and draw calls or
 * render offscreen and compare single pixels. The expected colours follow from the small images
 * that the fixture paints.
 */
#include "engine/DrawingTest.h"

#include "engine/Label.h"
#include "engine/OffscreenRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

TEST_F(DrawingTest, AMissingAssetIsAnErrorThatNamesIt) {
    const auto names = [](const char* name) { return ThrowsMessage<std::runtime_error>(HasSubstr(name)); };
    EXPECT_THAT([] { sprite("Ghost.png"); }, names("Ghost.png"));
    EXPECT_THAT([] { label("a", {.font = "Ghost.fnt"}); }, names("Ghost.fnt"));
    EXPECT_THAT([] { ParticleSystem("Ghost.plist"); }, names("Ghost.plist"));
    EXPECT_THAT([&] { assets.animation("HAUNT"); }, names("HAUNT"));
    EXPECT_THAT([&] { assets.addAnimation("HAUNT", {{"Flag.png", "Ghost.png"}}); }, names("Ghost.png"));
    EXPECT_THAT([&] { assets.loadSheets({"Ghosts"}); }, names("Ghosts.plist"));
    // The failures above leave the assets already loaded in place.
    EXPECT_TRUE(assets.hasPicture("Flag.png"));

    // Pictures.plist still lists the picture, so the error must come from the missing file itself.
    std::filesystem::remove(folder / "Dot.png");
    EXPECT_THAT([] { sprite("Dot.png"); }, names("Dot.png"));
}

TEST_F(DrawingTest, ATrimmedFrameKeepsItsSizeAndItsPlaceInIt) {
    Sprite* flag = screen().add(sprite("Flag.png"), {.at = WINDOW.centre()});
    EXPECT_EQ(flag->size, (Size{40, 40}));
    EXPECT_EQ(sprite("Dot.png")->size, (Size{42.5, 42.5}));

    OffscreenRenderer renderer(WINDOW);
    const auto topRow = [&] {
        renderer.render(drawn());
        EXPECT_EQ(renderer.pixel(35, 45), BLACK);
        return std::array{renderer.pixel(35, 35), renderer.pixel(45, 35), renderer.pixel(55, 35),
                          renderer.pixel(65, 35)};
    };
    // The frame spans 30 to 70 both ways, but its visible part is 20 x 10 at the top left: red
    // from 30 to 40, green from 40 to 50. Mirroring turns the whole frame, so that part moves to
    // 50 to 70 with red outermost.
    EXPECT_EQ(topRow(), (std::array{RED, GREEN, BLACK, BLACK}));
    flag->mirrored = true;
    EXPECT_EQ(topRow(), (std::array{BLACK, BLACK, GREEN, RED}));
}

TEST_F(DrawingTest, BatchesByTextureAndSkipsWhatCannotBeSeen) {
    for (int i = 0; i < 10; ++i) {
        screen().add(sprite("Flag.png"), {.at = WINDOW.centre(), .opacity = 100 + i});
        // A width of 42.5 centred on -22 ends at -0.75, just outside the window.
        screen().add(sprite("Dot.png"), {.at = Vec2{-22, 50}});
        screen().add(sprite("Dot.png"), {.at = WINDOW.centre(), .opacity = 0.2f});
        screen().add(sprite("Empty.png"), {.at = WINDOW.centre()});
    }
    // The skipped sprites lie between the flags, yet must not split their batch.
    EXPECT_EQ(drawn().drawCalls(), 1);
    EXPECT_EQ(drawn().quads().size(), 10);
}

TEST_F(DrawingTest, AnOpaqueImageFadesAndStaysOutOfTheBars) {
    constexpr Size FRAME{100, 200};
    engine.resizeFrame(FRAME);
    Sprite* backdrop = screen().add(sprite("Backdrop.png"), {.at = WINDOW.centre(), .scale = 3});
    OffscreenRenderer renderer(FRAME);
    renderer.render(drawn());
    // The square window fits the 100 x 200 frame at one pixel a unit, leaving bars of 50 pixels
    // above and below. The backdrop at triple size would cover them if it weren't clipped to rows
    // 50 to 149.
    EXPECT_EQ(renderer.pixel(50, 49), BLACK);
    EXPECT_EQ(renderer.pixel(50, 50), BLUE);
    EXPECT_EQ(renderer.pixel(50, 149), BLUE);
    EXPECT_EQ(renderer.pixel(50, 150), BLACK);

    backdrop->opacity = 128;
    renderer.render(drawn());
    EXPECT_NEAR(renderer.pixel(50, 100).b, 128, 2);
}

TEST_F(DrawingTest, ALostContextIsRefilledFromTheFiles) {
    screen().add(sprite("Dot.png"), {.at = WINDOW.centre()});
    OffscreenRenderer renderer(WINDOW);
    renderer.render(drawn());
    paint("Dot.png", RED, RED);
    renderer.render(drawn());
    // The texture loaded first stays in use although its file has changed; reload makes the
    // renderer read it again.
    EXPECT_EQ(renderer.pixel(50, 50), GREEN);

    renderer.reload();
    renderer.render(drawn());
    EXPECT_EQ(renderer.pixel(50, 50), RED);
}

TEST_F(DrawingTest, ALargeImageLosesItsTextureWithItsLastSprite) {
    OffscreenRenderer renderer(WINDOW);
    const std::array<Node*, 3> sprites{screen().add(sprite("Dot.png")), screen().add(sprite("Backdrop.png")),
                                       screen().add(sprite("Backdrop.png"))};
    renderer.render(drawn());
    EXPECT_EQ(renderer.textureCount(), 2);

    std::vector<std::size_t> textures;
    for (Node* shown : sprites) {
        shown->removeFromParent();
        engine.advance({});
        renderer.render(drawn());
        textures.push_back(renderer.textureCount());
    }
    // Without its sprite the dot keeps its texture. The backdrop's goes with the second of its two
    // sprites. Both files hold 40 x 20 pixels and differ in the size that Pictures.plist lists.
    EXPECT_THAT(textures, testing::ElementsAre(2, 2, 1));
}

} // namespace
