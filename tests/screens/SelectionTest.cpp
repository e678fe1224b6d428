/*
 * Drives the world and character selection screens of a running game by touch, and checks both
 * what is drawn and what ends up in DataCache. The fixture walks from the main menu to either
 * screen, and each test goes on from there with taps, drags and waits. The waits belong to the
 * checks: a test looks either in the middle of an entrance, a bounce or a roulette's spin, or
 * after it has ended. Expected worlds and characters depend on the order in which the screens page
 * through them.
 */
#include "core/Catalog.h"
#include "support/GameTest.h"

using engine::Vec2;

namespace {

class SelectionTest : public GameTest {
protected:
    // Ends with the entrance over, two seconds after the scene has come up. A test that wants to
    // act during the entrance has to walk here by itself.
    Driver& openWorlds(std::string_view mode) {
        launchToMenu().tap(mode);
        game->waitForScreen("SelectWorldScene");
        game->wait(2);
        return *game;
    }
    // Returns as soon as the scene is up, while the entrance is still running. Tests that touch
    // the pictures add a wait of their own, and the roulette tests count their seconds from this
    // moment.
    Driver& openCharacters(std::string_view mode) {
        openWorlds(mode).tap("Next");
        game->waitForScreen("SelectPlayerScene");
        return *game;
    }
    // A positive distance drags towards greater x. The wait lets the paging end, so that the next
    // touch finds the pictures at rest.
    void swipe(Vec2 from, float distance) {
        game->drag(from, from + Vec2{distance, 0});
        game->wait(1.2);
    }
    /// The pictures in the six roulette slots, from left to right.
    std::vector<std::string> slots() {
        // The sign serves as the anchor: the row of slots lies 74 less in y than its centre, so
        // this works only on the character screen.
        const float y = game->find("CartelSelectPersonaje.png").at.y - 74;
        std::vector<std::string> images;
        // The width keeps out larger nodes at the same height. Nothing is sorted here, so the
        // order from left to right is the order in which the view lists its nodes.
        for (const Shown& node : game->view().nodes)
            if (std::abs(node.at.y - y) < 5 && node.size.width < 45)
                images.push_back(node.image);
        return images;
    }
    // Reads the draw as it stands at the time of the call, in the order of slots(), so that the
    // two lists can be compared whole.
    static std::vector<std::string> drawnIcons() {
        std::vector<std::string> icons;
        for (const POWER_UP kind : DataCache::PLAYER_POWER_UP)
            icons.emplace_back(powerUpIcon(kind));
        return icons;
    }
};

TEST_F(SelectionTest, ArrowsWrapAroundTheWorldsAndLockThoseNotBought) {
    // The purchase is stored before openWorlds() goes through the menu, which is why Outer Space
    // is expected without a locker below.
    launch().set("OutherSpace", true);
    Driver& player = openWorlds("VS CPU");
    // The screen opens on Village, so the first tap already wraps round to Desert, and the seventh
    // comes back to Village after each world has been seen once.
    const std::tuple<const char*, const char*, bool> leftwards[]{
        {"Desert", "FondoRuinsSelect.png", true},          {"Outer Space", "FondoSpaceSelect.png", false},
        {"Green Plains", "FondoPlainsSelect.png", true},   {"Galaxy Colony", "FondoGalaxySelect.png", true},
        {"Ancient Empire", "FondoEmpireSelect.png", true}, {"Beach", "FondoPlayaSelect.png", false},
        {"Village", "FondoCabanaSelect.png", false}};
    for (const auto& [name, picture, locked] : leftwards) {
        player.tap("FlechaIzquierda.png");
        player.wait(1);
        EXPECT_TRUE(player.sees(name)) << name;
        // A picture at rest stands 2.5 right of the centre. The narrow tolerance also catches a
        // bounce that has not ended or a drift that grows with each step.
        EXPECT_NEAR(player.find(picture).at.x, player.windowCentre().x + 2.5, 0.01) << name;
        EXPECT_EQ(player.sees("Locker.png"), locked) << name;
    }
}

TEST_F(SelectionTest, PagingDuringTheBounceLeavesOneWorldInPlace) {
    Driver& player = openWorlds("VS CPU");
    // Read once, so that the taps go to the same point whatever the arrow is doing at the time.
    const Vec2 right = player.find("FlechaDerecha.png").at;
    for (int tap = 0; tap < 6; ++tap) { // Every other one falls on a locked arrow.
        player.tap(right);
        player.wait(0.3);
    }
    player.wait(1);
    // Three of the six taps count: from Village to Beach, Ancient Empire and Galaxy Colony.
    EXPECT_EQ(DataCache::WORLD, World::GalaxyColony);
    // Full width means that the bounce has ended, and the world before it must be gone instead of
    // lying beneath.
    EXPECT_NEAR(player.find("FondoGalaxySelect.png").size.width, 220, 0.01);
    EXPECT_FALSE(player.sees("FondoEmpireSelect.png"));
}

TEST_F(SelectionTest, ASwipeOnTheWorldPagesOnceBeyondTwentyPoints) {
    const Vec2 picture = openWorlds("VS Local").windowCentre() + Vec2{-60, 80};
    // Twenty exactly is still too short. The next swipe is long enough but starts at x = 10,
    // beside the picture, so the world stays Village after both.
    swipe(picture, 20);
    swipe({10, picture.y}, 100);
    EXPECT_EQ(DataCache::WORLD, World::Village);
    // More than eight times the threshold, yet one page: Beach, and not Ancient Empire behind it.
    swipe(picture, 170);
    EXPECT_EQ(DataCache::WORLD, World::Beach);
    swipe(picture, -21);
    EXPECT_EQ(DataCache::WORLD, World::Village);
}

TEST_F(SelectionTest, SettingsCarryFromScreenToScreen) {
    Driver& player = openWorlds("VS CPU");
    // The button shows the current difficulty and a tap moves on to the next: Hard, Medium, Easy,
    // then Hard again. "Medium" on the next screen and "Easy" after the way back can therefore be
    // found only if the setting came along.
    player.tap("Hard");
    player.tap("Enable hidden Power-Ups");
    // The option starts ticked, so one tap takes the tick away. The same holds for ACTION mode on
    // the next screen.
    EXPECT_FALSE(player.sees("Tick.png"));
    player.tap("Next");
    player.tap("Activate ACTION mode");
    EXPECT_FALSE(player.sees("Tick.png"));
    player.tap("Medium");
    EXPECT_FALSE(DataCache::PU_BOARD || DataCache::BOARD_LINES);

    player.back();
    player.waitForScreen("SelectWorldScene");
    player.tap("Easy");
    EXPECT_EQ(DataCache::GAME_DIF, Difficulty::Hard);
    player.back();
    player.waitFor("VS CPU");
}

TEST_F(SelectionTest, MenuDuringTheEntranceFadesTheBarAsItSlidesOn) {
    // openWorlds() is not used, as its two seconds would let the entrance end before the way back
    // begins.
    launchToMenu().tap("VS CPU");
    game->waitForScreen("SelectWorldScene");
    const Shown before = game->find("CartelaVictoria.png");
    game->back();
    game->wait(0.15);
    const Shown during = game->find("CartelaVictoria.png");
    // Within the same 0.15 seconds the bar has both moved and become fainter, so neither movement
    // has waited for the other or stopped it.
    EXPECT_GT(std::abs(during.at.x - before.at.x), 5);
    EXPECT_LT(during.opacity, before.opacity);
    game->waitForScreen("MainScene", 1);
}

TEST_F(SelectionTest, WhatIsLockedAsksToSignInAndStaysPut) {
    Driver& player = openWorlds("VS Local");
    // One step left of Village is Desert, which is locked. The right arrow later returns to
    // Village, and Next goes through.
    player.tap("FlechaIzquierda.png");
    player.tap("Next");
    player.waitFor("Tienda");
    player.tap("Close");
    player.wait(1);
    player.tap("FlechaDerecha.png");
    player.wait(1);
    player.tap("Next");
    player.waitForScreen("SelectPlayerScene");
    player.wait(2);

    player.tap("FlechaDerecha.png"); // Player 2's: from Helen to Susan.
    EXPECT_TRUE(player.sees("Locker.png"));
    player.tap("Play");
    // Long enough for a play that was let through to leave: even the early Play tested below
    // reaches LoadingScene in under a second.
    player.wait(2);
    EXPECT_TRUE(player.sees("Tienda"));
    EXPECT_EQ(player.screen(), "SelectPlayerScene");
}

TEST_F(SelectionTest, ASwipeCountsOnTheCharactersPictureOnly) {
    openCharacters("VS Local").wait(2);
    const Shown picture = game->find("SpacemanSelection.png");
    // Starts 30 beyond the picture's edge. The length alone would be enough to page, so it is the
    // starting point that makes this swipe count for nothing.
    swipe(picture.at + Vec2{0, picture.size.height / 2 + 30}, 30);
    EXPECT_EQ(DataCache::PLAYER_1_SELECTED, CHARACTER::SPACEMAN);
    swipe(picture.at + Vec2{0, 10}, -30);
    EXPECT_EQ(DataCache::PLAYER_1_SELECTED, CHARACTER::KID);
    // The explorer girl's picture is player 2's here, so this swipe must leave player 1 on the kid
    // chosen just before.
    swipe(game->find("ExplorerGirlSelection.png").at + Vec2{0, 10}, 60);
    EXPECT_EQ(DataCache::PLAYER_2_SELECTED, CHARACTER::CUTE_GIRL);
    EXPECT_EQ(DataCache::PLAYER_1_SELECTED, CHARACTER::KID);
}

TEST_F(SelectionTest, OnlyThePictureThatTheTouchBeganOnFollowsTheDrag) {
    openCharacters("VS Local").wait(2);
    const Vec2 one = game->find("SpacemanSelection.png").at;
    const Vec2 two = game->find("ExplorerGirlSelection.png").at;
    const Vec2 between = one + (two - one) * 0.5f;
    // The rows run in turn on one screen, so each expects what the rows before it left. The first
    // moves player 1 from the spaceman to the explorer girl, the second moves player 2 from her to
    // the spaceman, and the last two change nothing.
    const struct {
        const char* drag;
        Vec2 from, to;
        CHARACTER first, second;
    } drags[]{
        {"from player 1's picture over player 2's", one, two, CHARACTER::EXPLORER_GIRL, CHARACTER::EXPLORER_GIRL},
        {"from player 2's picture over player 1's", two, one, CHARACTER::EXPLORER_GIRL, CHARACTER::SPACEMAN},
        {"from between the pictures over player 1's", between, one - Vec2{40, 0}, CHARACTER::EXPLORER_GIRL,
         CHARACTER::SPACEMAN},
        {"from between the pictures over player 2's", between, two + Vec2{40, 0}, CHARACTER::EXPLORER_GIRL,
         CHARACTER::SPACEMAN},
    };
    for (const auto& [drag, from, to, first, second] : drags) {
        // The points were read before the loop and stay valid, because a new picture comes to rest
        // where the old one was.
        game->drag(from, to);
        game->wait(1.2);
        EXPECT_EQ(DataCache::PLAYER_1_SELECTED, first) << drag;
        EXPECT_EQ(DataCache::PLAYER_2_SELECTED, second) << drag;
    }
}

TEST_F(SelectionTest, RoulettesSpinAndThenRevealTheDraw) {
    Driver& player = openCharacters("VS Local");
    player.wait(2);
    // Two seconds in, the roulettes still turn; one second later they show the draw.
    EXPECT_THAT(slots(), testing::Each(testing::StartsWith("Ruleta")));
    player.wait(1);
    EXPECT_EQ(slots(), drawnIcons());

    player.tapBottomBar(1);
    // With the draw already revealed, Play leaves sooner than the early one in the next test,
    // which is still on this screen after 0.65 seconds.
    player.wait(0.4);
    EXPECT_EQ(player.screen(), "LoadingScene");
}

TEST_F(SelectionTest, AnEarlyPlayRevealsAtOnceAndFixesTheCharacters) {
    Driver& player = openCharacters("VS Local");
    // Well before the two seconds at which the test above still sees the roulettes turn.
    player.wait(1.3);
    player.tapBottomBar(1);
    EXPECT_EQ(slots(), drawnIcons());
    // A tap on player 2's arrow after Play must be ignored; the last check finds the explorer girl
    // still chosen.
    player.tap(player.find("FlechaDerecha.png").at);
    player.wait(0.65);
    EXPECT_EQ(player.screen(), "SelectPlayerScene");
    player.wait(0.15);
    EXPECT_EQ(player.screen(), "LoadingScene");
    EXPECT_EQ(DataCache::PLAYER_2_SELECTED, CHARACTER::EXPLORER_GIRL);
}

TEST_F(SelectionTest, TheCpuHidesItsPowerUpsAndMayPlayAnyCharacter) {
    Driver& player = openCharacters("VS CPU");
    player.wait(3);
    // Pages player 2 until it stands on a character that isn't playable. It ends only because such
    // a character comes up on the way, and the CPU must then be allowed to play it without a
    // locker.
    while (isPlayable(DataCache::PLAYER_2_SELECTED))
        swipe(player.windowCentre() + Vec2{70, 100}, 30);
    const View view = player.view();
    // The spin is over by now, so the three that are left stand for the CPU's half of the six
    // slots.
    EXPECT_EQ(view.findAll("FondoRuleta.png").size(), 3u);
    EXPECT_EQ(view.findAll("FlechaDerecha.png").size(), 1u);
    EXPECT_FALSE(view.has("Locker.png"));
    player.tap("Play");
    player.waitForScreen("LoadingScene", 1);
}

TEST_F(SelectionTest, InfoOpensTheTutorialOnThePowerUps) {
    openCharacters("VS CPU").tap("Power-Ups INFO");
    game->waitFor("6. Bomb and Cross Bomb", 2);
}

} // namespace
