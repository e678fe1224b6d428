/*
 * Buys characters, worlds, power-ups and coin packs in the game's store and compares the screen,
 * the values stored by the game and the profile held by the service. The fixture makes an account
 * with a chosen balance, logs in through the Shop button and leaves the test in the store. Coins
 * are added when the host calls back, not when the player asks for them. Several tests kill and
 * restart the service between a gain and its saving, and then load the profile again to see that
 * the gain is counted exactly once.
 */
#include "online/ProfileChanges.h"
#include "screens/ShopLayer.h"
#include "support/OnlineTest.h"

using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr std::string_view BALLOON = "MonedasGratis.png";

class ShopTest : public OnlineTest {
protected:
    /// Logs in with a balance, through the main menu's Shop button.
    Driver& openShop(int coins) {
        // The account has to exist before its credentials are typed. Its balance is what the first
        // profile load brings into the game.
        ann.emplace(service, "ann", UserProfileDocument{.coins = coins});
        launchToMenu().tap("Shop");
        typeCredentials(*game, ann->mail());
        game->waitFor("ShopMain.png");
        // Lets the page finish arriving; taps on a page that is leaving have a test of their own.
        game->wait(1.5);
        return *game;
    }
    Driver& openSection(std::string_view button, int coins) {
        openShop(coins).tap(button);
        game->wait(2);
        return *game;
    }
    // Positive steps go right and negative ones left, with no wait between the taps. The arrows
    // have the same pictures on the selection screens, so this serves there too.
    void page(int steps) {
        for (int i = 0; i < std::abs(steps); ++i)
            game->tap(steps > 0 ? "FlechaDerecha.png" : "FlechaIzquierda.png");
    }
    /// Goes to the lobby, which loads the profile again.
    int coinsAfterReload() {
        // Has to start from the main menu. What it returns is the balance that the game holds, so
        // tests compare the service's own figure separately.
        game->tap("VS Online");
        game->waitForScreen("OnlineScene");
        game->wait(2);
        return DataOnlineCache::iCoins;
    }

    // Empty until a test logs in or emplaces it, since each test picks its own starting balance.
    std::optional<Peer> ann;
};

TEST_F(ShopTest, ACharacterIsBoughtOnceWithItsBonus) {
    // Exactly what the character costs, so the balance must be 0 afterwards.
    Driver& player = openSection("ShopPlayers.png", 4500);
    page(3);
    EXPECT_TRUE(player.sees("Oliver + Bonus") && player.sees("Locker.png"));
    player.tap("Buy now");
    // The second tap must neither charge nor add the bonus again.
    player.tap("Buy now");
    // The ring has three characters, so three steps come round to Oliver again, now on a card
    // built after the purchase.
    page(3);
    EXPECT_TRUE(player.sees("Oliver") && player.sees("Bought") && player.sees("0"));
    EXPECT_FALSE(player.sees("Locker.png"));

    const UserProfileDocument saved = ann->profile();
    EXPECT_EQ(saved.coins, 0);
    // The account began with five of each. The bonus is one more at index 6, and the purchase is
    // the last of the eight flags.
    EXPECT_THAT(saved.powerUps, ElementsAre(5, 5, 5, 5, 5, 5, 6, 5, 5, 5, 5, 5));
    EXPECT_THAT(saved.purchases, ElementsAre(false, false, false, false, false, false, false, true));
    // Read from a new launch, so the purchase must have been stored on the device as well.
    EXPECT_EQ(launch().get("Kid").dump(), "true");
}

TEST_F(ShopTest, EachPowerUpCostsItsPriceAndRaisesItsOwnCount) {
    Driver& player = openSection("ShopItems.png", 20000);
    UserProfileDocument expected = ann->profile();
    // Listed in the order in which the store shows them, with the index that each one has in the
    // profile. The two orders differ, so a count raised by its place in the store would fail.
    // Together they cost 9,250, well within the 20,000.
    constexpr std::pair<int, int> PRICE_AND_COUNT[]{{750, 2}, {1000, 7}, {1000, 1}, {1000, 4}, {1500, 3},
                                                    {750, 8}, {1250, 0}, {750, 5},  {1250, 6}};
    for (const auto& [price, count] : PRICE_AND_COUNT) {
        player.tap("Buy now");
        expected.coins -= price;
        ++expected.powerUps[count];
        // Each count goes from 5 to 6, and the balance must match to the coin: 19,250 after the
        // first purchase.
        EXPECT_TRUE(player.sees("6") && player.sees(groupedNumber(expected.coins)));
        EXPECT_EQ(ann->profile().powerUps, expected.powerUps);
        page(1);
    }
    // The ninth step leads past the last item and round to the first.
    EXPECT_TRUE(player.sees("Bomb"));
}

TEST_F(ShopTest, OneCoinShortOffersAPackAndBuysNothing) {
    // A world costs 2,000, as the next test shows by spending exactly that.
    Driver& player = openSection("ShopSkins.png", 1999);
    for (const auto& [tab, pack] : {std::pair{"Skins", "buycoins3"}, std::pair{"Players", "buycoins4"}}) {
        player.tap(tab);
        player.tap("Buy now");
        player.tap("Yes");
        player.wait(1);
        // The host's calls pile up over both tabs. Each tab expects a different pack, so the first
        // tab's call can't satisfy the second check.
        EXPECT_THAT(player.host().calls, Contains(ElementsAre("buyShop", pack)));
        EXPECT_TRUE(player.sees("1,999") && player.sees("Locker.png"));
    }
}

TEST_F(ShopTest, AWorldBoughtOfflineWithCoinsThatAnotherDeviceSpentIsTakenBack) {
    Driver& player = openSection("ShopSkins.png", 2000);
    // With the service down, the purchase is shown and kept by the game but can't reach the
    // account.
    service.kill();
    player.tap("Buy now");
    EXPECT_TRUE(player.sees("Bought") && player.sees("0"));
    service.restart();
    UserProfileDocument elsewhere = ann->profile(); // another device of the account spends the coins meanwhile
    // Both sides now differ: the game has a world still to be saved, and the account no longer has
    // the coins to pay for it.
    elsewhere.coins = 0;
    ann->post("/data/userprofiles/update", elsewhere.toUpdateJson().dump());

    player.tap("AspaShop.png");
    player.wait(1);
    // Loading the profile is what brings the two together, and the account's balance wins.
    EXPECT_EQ(coinsAfterReload(), 0);
    EXPECT_TRUE(player.sees("Buy more coins?"));
    // The world must be gone from memory, from the stored values and from the account; one left
    // behind would unlock it again.
    EXPECT_FALSE(DataCache::WORLD_ANCIENT_EMPIRE);
    EXPECT_EQ(player.get("AncientEmpire").dump(), "false");
    const UserProfileDocument saved = ann->profile();
    EXPECT_EQ(saved.coins, 0);
    EXPECT_THAT(saved.purchases, testing::Each(false));
}

TEST_F(ShopTest, CoinsArriveOnlyWhenTheHostConfirms) {
    Driver& player = openSection("MonedasVictoria.png", 100);
    page(-2);
    player.tap("Buy now");
    player.tap(BALLOON);
    EXPECT_THAT(player.host().calls,
                testing::AllOf(Contains(ElementsAre("buyShop", "buycoins3")), Contains(ElementsAre("showVideo"))));
    // Both requests have gone to the host, but neither has been confirmed, so the balance hasn't
    // moved.
    EXPECT_TRUE(player.sees("100"));

    player.native("nativebuyCoins3");
    player.wait(0.1);
    player.native("nativegetCoinsViewVideo");
    EXPECT_FALSE(player.view().busy);
    player.wait(0.1);
    // The 100 from the start, 50,000 for the pack and 250 for the video.
    EXPECT_TRUE(player.sees("50,350"));
    EXPECT_EQ(ann->profile().coins, 50350);
}

TEST_F(ShopTest, SwipesPageOnceAndEachTabKeepsItsPlace) {
    Driver& player = openSection("ShopSkins.png", 0);
    const Vec2 picture = player.find("FondoProducto.png").at;
    // Moves in two stages instead of one jump. For a swipe of 80 the first stage, at 40, is
    // already past the threshold, and the second must not page again.
    const auto swipe = [&](float distance) {
        player.down(picture);
        for (const float part : {0.5f, 1.0f}) {
            player.wait(0.1);
            player.move(picture + Vec2{distance * part, 0});
        }
        player.wait(0.1);
        player.up(picture + Vec2{distance, 0});
    };
    // Twenty is too short and 21 below is enough, the same threshold as on the world screen.
    swipe(20);
    EXPECT_TRUE(player.sees("Ancient Empire"));
    swipe(-80);
    EXPECT_TRUE(player.sees("Green Plains"));
    player.tap("Players");
    swipe(21);
    EXPECT_TRUE(player.sees("Susan"));
    player.tap("Skins");
    // The swipe on the other tab must not have moved this one.
    EXPECT_TRUE(player.sees("Green Plains"));
}

TEST_F(ShopTest, TheSmallCoinCounterIsHeldAtTheScaleOfEveryButton) {
    Driver& player = openSection("ShopItems.png", 0);
    const Shown rest = player.find("MonedasVictoria.png");
    player.down(rest.at);
    player.wait(0.3);
    const Shown held = player.find("MonedasVictoria.png");
    // At rest the counter is drawn at 0.75 of its size, and held at 0.97 by 0.85. It therefore
    // grows to about 1.29 times its width and 1.13 times its height.
    EXPECT_NEAR(held.size.width / rest.size.width, 0.97 / 0.75, 0.01);
    EXPECT_NEAR(held.size.height / rest.size.height, 0.85 / 0.75, 0.01);
    // The finger leaves the counter before it is lifted, which must bring back the scale at rest
    // without a tap.
    player.move(rest.at + Vec2{0, 150});
    player.wait(0.3);
    EXPECT_NEAR(player.find("MonedasVictoria.png").size.width, rest.size.width, 0.01);
    player.up(rest.at + Vec2{0, 150});
}

TEST_F(ShopTest, LockedChoicesOpenTheStoreOnThemselvesAndUnlockInPlace) {
    Driver& player = openShop(4000);
    player.back();
    player.wait(1);
    player.tap("VS Local");
    player.waitForScreen("SelectWorldScene");
    for (int i = 0; i < 2; ++i) {
        // Two steps left of Village: Desert, then Outer Space. The wait lets each step end, as a
        // tap during the bounce could be lost.
        page(-1);
        player.wait(1);
    }
    player.tap("Next");
    player.waitFor("ProductoOutherSpace.png");
    player.tap("Buy now");
    player.tap("Buy now"); // Again, for nothing.
    player.tap("AspaShop.png");
    player.wait(1);
    // The selection screen was open beneath the store all along, so its locker has to go without
    // the screen being entered again.
    EXPECT_FALSE(player.sees("Locker.png"));

    player.tap("Next");
    player.waitForScreen("SelectPlayerScene");
    page(2); // Player 2's arrows.
    player.tap("Play");
    player.waitFor("ProfileScarlett.png");
    player.tap("Buy now");
    player.tap("AspaShop.png");
    player.wait(1);
    player.tap("Play");
    player.waitForScreen("LoadingScene", 2);
    // The 4,000 pay for the world and the character together. Had the repeated tap been charged,
    // the character could not have been bought.
    EXPECT_EQ(ann->profile().coins, 0);
}

TEST_F(ShopTest, TapsWhileAPageLeavesNeverStrandTheStore) {
    Driver& player = openShop(0);
    // Positions are read before the first tap, so the second can hit where the button was, with no
    // wait, while its page is already leaving.
    const Vec2 section = player.find("ShopItems.png").at;
    const Vec2 back = player.find("IconoVolver.png").at;
    for (const auto& [first, second] : {std::pair{section, back}, std::pair{back, section}, std::pair{back, back}}) {
        player.tap(first);
        player.tap(second);
        player.wait(2);
        // Whichever of the two taps came first, the store must have closed.
        EXPECT_FALSE(player.sees("ShopMain.png") || player.sees("Buy now"));
        player.tap("Shop");
        player.wait(1.5);
        EXPECT_TRUE(player.sees("ShopMain.png"));
        // Exactly one, so no second store has been left beneath the new one.
        EXPECT_EQ(player.view().findAll("Free Coins").size(), 1u);
    }
}

TEST_F(ShopTest, APackConfirmedWithoutAStoreIsSaved) {
    Driver& player = openShop(0);
    player.back();
    player.wait(1);
    player.startMatch(GameMode::Local);
    // The point of the test: no store is there to receive the confirmation, so the coins must be
    // saved without it.
    ASSERT_EQ(DataCache::getShopLayer(), nullptr);
    player.native("nativebuyCoins2");
    player.wait(0.1);
    EXPECT_EQ(ann->profile().coins, 20000);
}

TEST_F(ShopTest, CoinsGainedWhileLoggedOutReachTheAccountOnce) {
    ann.emplace(service, "ann");
    // Launched without logging in, so the gains have no account to go to until logInToLobby().
    Driver& player = launch();
    player.native("nativebuyCoins1"); // Even before the loader has run.
    player.goToMenu();
    player.native("nativebuyCoins4");
    player.native("nativegetCoinsViewVideo");
    logInToLobby(player, ann->mail());
    EXPECT_EQ(DataOnlineCache::iCoins, 108250);
    EXPECT_EQ(ann->profile().coins, 108250);

    launchToMenu();
    // A new launch loads the profile again; gains still kept on the device would show up here as a
    // higher balance.
    EXPECT_EQ(coinsAfterReload(), 108250);
}

TEST_F(ShopTest, UnsavedCoinsSurviveProfileLoadsAndCountOnce) {
    Driver& player = openShop(0);
    player.set("WARNING_EXPIRED", 1);
    player.back();
    player.wait(1);
    service.kill();
    // 5,000 coins that can't be saved while the service is down. The video's 250 follow once it is
    // back, which makes the 5,250 below.
    player.native("nativebuyCoins1");
    player.wait(1);
    service.restart();
    player.native("nativegetCoinsViewVideo");

    // The first visit must bring in what was unsaved, and the second must not add it again.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(coinsAfterReload(), 5250);
        EXPECT_EQ(ann->profile().coins, 5250);
        player.back();
        player.waitForScreen("MainScene");
        player.wait(2.5);
    }
}

TEST_F(ShopTest, APackWhoseSaveGotNoReplyCountsOnceWhetherOrNotItArrived) {
    Driver& player = openShop(0);
    player.set("WARNING_EXPIRED", 1);
    int paid = 0;
    // Stands for a save whose reply was lost, so the game can't tell whether the service has it.
    // With `saveArrives` the test stores what that save would have stored; without it the account
    // stays 5,000 short.
    const auto buyWithoutReply = [&](bool saveArrives) {
        player.back();
        player.wait(3);
        service.kill();
        player.native("nativebuyCoins1");
        paid += 5000;
        player.wait(1);
        service.restart();
        if (saveArrives) {
            UserProfileDocument arrived = ann->profile();
            arrived.coins = paid;
            // The keys of the pending changes go along with the coins. They are what tells the
            // game, at the next load, that these changes are already in the balance.
            for (const ProfileChange& change : ProfileChanges::pending(ann->id))
                arrived.addCounted(change.key);
            ann->post("/data/userprofiles/update", arrived.toUpdateJson().dump());
        }
        // Makes sure of the starting point before the game loads anything. A failure here ends the
        // lambda and not the test around it.
        ASSERT_EQ(ann->profile().coins, saveArrives ? paid : paid - 5000);
    };

    buyWithoutReply(true);
    EXPECT_EQ(coinsAfterReload(), paid);

    // The same again by logging out and in: `paid` goes to 10,000 with a save that arrived and to
    // 15,000 with one that didn't.
    for (const bool saveArrives : {true, false}) {
        buyWithoutReply(saveArrives);
        player.tap("Options");
        player.tap("LogonBase.png"); // Out...
        player.wait(1);
        player.tap("LogonBase.png"); // ...and in again.
        player.wait(1);
        typeCredentials(player, ann->mail());
        player.waitForScreen("OnlineScene");
        player.wait(2);
        EXPECT_EQ(ann->profile().coins, paid) << saveArrives;
    }
}

} // namespace
