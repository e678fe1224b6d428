// From the loader to the mode menu, and the overlays that open from there.

#include "core/Game.h"
#include "core/Localization.h"
#include "support/GameTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// open() launches a game itself, so a test that uses it need not launch first; openOptions() needs
// the menu to be showing already.
class MenuTest : public GameTest {
protected:
    void openOptions() {
        game->tap("BotonOptions.png");
        game->wait(1.3);
    }
    void open(std::string_view overlay) {
        launchToMenu();
        openOptions();
        game->tap(overlay);
        game->wait(1.3);
    }
};

TEST_F(MenuTest, TheGameOpensWithLogoSplashAndTitle) {
    launch().wait(1.05);
    EXPECT_EQ(game->screen(), "Loader");
    EXPECT_EQ(game->find("VantrellLogo.png").at, game->windowCentre());
    game->wait(4.1);
    EXPECT_EQ(game->screen(), "IntroScene");
    game->wait(0.2);
    EXPECT_EQ(game->screen(), "MainScene");
    game->wait(1.5);
    EXPECT_TRUE(game->sees("Play"));
    EXPECT_FALSE(game->sees("VS CPU"));
    EXPECT_EQ(game->host().sounds.size(), 1u) << "the title music starts once";
}

// The lengths are exact, so a list that loses a name or has a gap filled in fails on the count,
// while picture() must accept the names that are listed.
TEST_F(MenuTest, EveryFrameOfTheAnimationsExistsAndTheirGapsAreKept) {
    launch().wait(1.1);
    const std::pair<const char*, std::size_t> lengths[] = {
        {"ANIMATION_POWERUP_NORMAL_TO_RED", 26}, {"ANIMATION_POWERUP_NORMAL_TO_BLUE", 27},
        {"ANIMATION_POWERUP_TO_RED", 27},        {"ANIMATION_POWERUP_TO_NOTHING", 13},
        {"ANIMATION_BOMB_EXPLOSION", 20},        {"SQUARE_BRIGHT", 12}};
    for (const auto& [name, length] : lengths) {
        const std::vector<std::string>& frames = game->assets.animation(name).frames;
        EXPECT_EQ(frames.size(), length) << name;
        for (const std::string& frame : frames)
            EXPECT_NO_THROW(game->assets.picture(frame)) << frame;
    }
}

// VS CPU appears without another tap on Play, so the one made during the intro was kept. The first
// tap on VS CPU, about 3.3 seconds into the scene, has no effect; the same tap half a second later
// does.
TEST_F(MenuTest, AnEarlyPlayIsRememberedAndTheModesWaitForTheirEntrance) {
    launch().waitForScreen("MainScene");
    game->wait(0.7);
    game->tap(game->find("Play").at);
    game->wait(0.2);
    EXPECT_FALSE(DataCache::FINISH_INTRO);
    game->wait(2.4);
    game->tap(game->find("VS CPU").at);
    game->wait(0.5);
    EXPECT_EQ(game->screen(), "MainScene");
    game->tap(game->find("VS CPU").at);
    game->wait(0.3);
    EXPECT_EQ(game->screen(), "SelectWorldScene");
    EXPECT_EQ(DataCache::GAME_MODE, GameMode::Cpu);
}

// Two back keys in a row must leave one question, not two. NO has to close it without quitting and
// let a later back key ask again.
TEST_F(MenuTest, TheBackKeyAsksOnceBeforeQuitting) {
    launchToMenu().back();
    game->back();
    game->wait(1.3);
    EXPECT_EQ(game->view().findAll("Salir?").size(), 1u);
    game->tap("NO");
    game->wait(1);
    EXPECT_FALSE(game->sees("Salir?"));
    EXPECT_EQ(game->host().countCalls("quit"), 0);

    game->back();
    game->tap("YES");
    EXPECT_EQ(game->host().countCalls("quit"), 1);
}

TEST_F(MenuTest, ReviewAndFreeCoinsAskTheHost) {
    // ElementsAre below allows no other calls, so host() is read once here, its result dropped, to
    // leave behind what the launch recorded.
    launchToMenu().host();
    game->tap("Review");
    game->wait(2);
    game->tap(game->find("MonedasGratis.png").at);
    EXPECT_THAT(game->host().calls,
                ElementsAre(ElementsAre("openURL", options.settings.storePageUrl()), ElementsAre("showVideo")));
}

TEST_F(MenuTest, AChosenLanguageRestartsTheGameAndIsKept) {
    open("BanderaEN.png");
    EXPECT_FALSE(game->sees("Change language?")) << "it is the current one";
    game->tap("BanderaAl.png");
    game->tap("Yes");
    EXPECT_EQ(game->screen(), "Loader");
    game->goToMenu();
    EXPECT_TRUE(game->sees("Optionen"));

    // This is a fresh launch, whereas goToMenu() above carries on in the restarted game, so German
    // now has to come from what was stored.
    launchToMenu();
    openOptions();
    EXPECT_TRUE(game->sees("Sprache"));
    EXPECT_EQ(game->find("BanderaActivaMarco.png").at.x, game->find("BanderaAl.png").at.x);
}

TEST_F(MenuTest, UntilOneIsChosenTheDevicesLanguageIsUsed) {
    for (const auto& [language, shop, hasPlaque] : {std::tuple{Language::Spanish, "Tienda", false},
                                                    {Language::French, "Boutique", true},
                                                    {Language::Italian, "Shop", true}}) {
        launch().device.deviceLanguage = language;
        game->wait(7);
        EXPECT_EQ(game->sees("LogoPortadaBase.png"), hasPlaque);
        game->goToMenu();
        EXPECT_TRUE(game->sees(shop));
    }
    // Following the device must not save its language as a choice, or a later change on the device
    // would have no effect.
    EXPECT_TRUE(game->get("LANGUAGE").isNull());
}

TEST_F(MenuTest, SoundStaysOffOverARestartAndTheMusicReturnsWithIt) {
    open("Sound");
    EXPECT_FALSE(game->sees("Tick.png"));

    launchToMenu();
    openOptions();
    EXPECT_FALSE(game->sees("Tick.png"));
    // Nothing may play from the start while the sound is off, so the one sound counted below comes
    // from switching it on.
    EXPECT_THAT(game->host().sounds, IsEmpty());
    game->tap("Sound");
    EXPECT_TRUE(game->sees("Tick.png"));
    EXPECT_EQ(game->host().sounds.size(), 1u);
}

TEST_F(MenuTest, TheTutorialPagesByButtonAndBySwipeAndClosesAfterItsLastPage) {
    open("Tutorial");
    game->tap("Back");
    EXPECT_TRUE(game->sees("1. Join Points drawing lines"));

    // The swipes build on each other from page 1: 18 is too short, 90 turns just one page, 30 goes
    // on to page 3 and -30 returns to 2. The last one starts 130 from the picture's centre and
    // turns nothing.
    const Vec2 picture = game->find("Tutorial1.png").at;
    const struct {
        Vec2 from;
        float distance;
        const char* shown;
    } swipes[] = {{picture, 18, "Tutorial1.png"},
                  {picture, 90, "Tutorial2.png"},
                  {picture, 30, "Tutorial3.png"},
                  {picture, -30, "Tutorial2.png"},
                  {picture - Vec2{0, 130}, 60, "Tutorial2.png"}};
    for (const auto& swipe : swipes) {
        game->drag(swipe.from, swipe.from + Vec2{swipe.distance, 0});
        EXPECT_TRUE(game->sees(swipe.shown)) << swipe.distance;
    }

    // The eight taps, for pages 2 to 9, end on page 10. TUTORIAL is still null there; the Next
    // after it closes the overlay and stores false.
    for (int page = 2; page < 10; ++page)
        game->tap("Next");
    EXPECT_TRUE(game->sees("10. Magnifyng Glass"));
    EXPECT_TRUE(game->get("TUTORIAL").isNull());
    game->tap("Next");
    game->wait(0.7);
    EXPECT_FALSE(game->sees("TutorialLetras.png"));
    EXPECT_EQ(game->get("TUTORIAL"), Json(false));

    game->tap("Tutorial");
    game->waitFor("Tutorial1.png");
}

TEST_F(MenuTest, TheCreditsShowSevenRolesAndTwelveNames) {
    launchToMenu();
    openOptions();
    // Counted with the options panel open, because its texts stay in the view beneath the credits;
    // 7 roles and 12 names then add 19.
    const std::size_t textsBefore = game->view().texts().size();
    game->tap("The team");
    game->wait(1.3);
    EXPECT_EQ(game->view().texts().size(), textsBefore + 19);
    EXPECT_THAT(game->view().texts(), Contains("Programación"));
    game->tap("AspaShop.png");
    game->wait(0.7);
    EXPECT_EQ(game->view().texts().size(), textsBefore);
}

TEST_F(MenuTest, NothingOpensFromAnOptionsPanelThatIsLeaving) {
    launchToMenu();
    openOptions();
    // The position is read before the panel starts to leave, because the second tap follows the
    // closing one without a wait and must land where the button stood.
    const Vec2 tutorial = game->find("Tutorial").at;
    game->tap(game->find("CierreOpciones.png").at);
    game->tap(tutorial);
    game->wait(1);

    openOptions();
    game->tap("Sound");
    EXPECT_FALSE(game->sees("Tick.png")) << "the panel takes touches again";
}

TEST_F(MenuTest, TheLoadingScreenShowsATipAndThenTheMatch) {
    launchToMenu().tap("VS Local");
    for (const char* selection : {"SelectWorldScene", "SelectPlayerScene"}) {
        game->waitForScreen(selection);
        game->wait(1);
        game->tapBottomBar(1);
    }
    game->waitUntil([&] { return game->screen() == "LoadingScene"; }, "the loading screen");
    // The tip is checked at 3.9 seconds and the match at 4.2, so loading must end in between.
    // ElementsAre around AnyOf demands a single text on screen, whichever tip it is.
    game->wait(3.9);
    const Localization& texts = Localization::get();
    EXPECT_THAT(game->view().texts(),
                ElementsAre(testing::AnyOf(texts.GetTip1Text(), texts.GetTip2Text(), texts.GetTip3Text())));
    game->wait(0.3);
    EXPECT_EQ(game->screen(), "GameScene");
}

} // namespace
