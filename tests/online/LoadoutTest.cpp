/*
 * Plays the loadout screen, PlayerOnlineScene, in a running game and checks three places against
 * each other: the holds in DataCache::PLAYER_POWER_UP, the stock in
 * DataOnlineCache::iOnlinePuQuant and the profile that the service keeps. openWith() stores a
 * stock for ann, uploads a match in which she is to move, logs her in and opens it from a
 * notification. Tests then tap slots and holds by position, and button 1 of the bottom bar is
 * Play, which pays for the holds and leads to GameScene.
 */
#include "support/OnlineTest.h"

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/UiFunctions.h"

#include <span>

namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using enum POWER_UP;

// A slot number is both the index into a Stock and the place on the screen.
constexpr int GLASS_SLOT = 0, EXTRA_SLOT = 1, BOMB_SLOT = 2, STEAL_SLOT = 8, SPARE_SLOT = 9;

class Loadout : public OnlineTest {
protected:
    using Stock = std::array<int, DataOnlineCache::STOCK_SLOTS>;

    /// As the second player of a match that Bob has opened.
    void openWith(const Stock& stock, bool hiddenPowerUps = true) {
        // The stock must be in the stored profile before logIn() reads it.
        const Peer ann(service, "ann", {.powerUps = stock});
        MatchDocument match = bob.turnAgainst(ann, 1);
        match.boardpu = hiddenPowerUps;
        const std::string id = bob.upload(match);
        logIn(ann);
        tapNotification("updateTurn", id);
        settle();
    }

    void settle() {
        game->waitForScreen("PlayerOnlineScene");
        game->wait(1.3);
    }

    // Slots lie four to a row, 50 apart: slot 2 is at (26, -40) from the centre and slot 8, first
    // in the third row, at (-74, -140).
    void tapSlot(int slot) { game->tap(game->windowCentre() + Vec2{-74 + 50 * (slot % 4), -40 - 50 * (slot / 4)}); }
    void tapHold(int hold) { game->tap(game->windowCentre() + Vec2{48 * (hold - 1), 35}); }

    /// The numbers on the badges, slot by slot.
    std::string counts() {
        std::string digits;
        const std::vector<Shown> nodes = game->view().nodes;
        // The number is the node right after its badge picture, so the loop starts at 1 and looks
        // back. Digits are joined without a gap, so a count of 10 or more would blur the slots.
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (nodes[i - 1].is("NumberItems.png"))
                digits += nodes[i].text;
        return digits;
    }

    // Of the six places, the first three are red's, the player who opens the match, and the last
    // three blue's, the second player.
    static std::span<const POWER_UP> redHolds() { return std::span(DataCache::PLAYER_POWER_UP).first(3); }
    static std::span<const POWER_UP> blueHolds() { return std::span(DataCache::PLAYER_POWER_UP).last(3); }

    const Peer bob{service, "bob"};
};

TEST_F(Loadout, StartsWithWhatIsInStockAndUsable) {
    // Bomb and close are loaded from slots 2 and 7. The glass is in stock but is passed over, as
    // this match hides no power-ups, and the stock beyond slot 8 is not offered.
    openWith({4, 0, 2, 0, 0, 0, 0, 1, 0, 5, 5, 5}, /*hiddenPowerUps=*/false);
    EXPECT_THAT(blueHolds().first(2), UnorderedElementsAre(BOMB, CLOSE));
    EXPECT_THAT(redHolds(), testing::Each(NONE));
    EXPECT_EQ(game->find("ItemLupa.png").opacity, 125);

    // Looking at the record empties it, so the sounds below come from the three taps alone.
    game->host();
    for (const int slot : {GLASS_SLOT, BOMB_SLOT, SPARE_SLOT})
        tapSlot(slot);
    EXPECT_EQ(game->host().sounds.size(), 2) << "the glass is silent";
    EXPECT_EQ(blueHolds()[2], NONE);
    // The glass keeps its 4, the bomb shows 2 less the one held, and the close shows 1 less the
    // one held. The tap on the held bomb did not take a second one.
    EXPECT_EQ(counts(), "401000000");
}

TEST_F(Loadout, HoldsAreEmptiedAndFilledAndOnlyPlaySpendsThem) {
    openWith({2, 2, 2, 2, 2, 2, 2, 2, 2});
    // The last tap falls on a hold that is already empty and must change nothing.
    for (const int hold : {0, 1, 2, 2})
        tapHold(hold);
    EXPECT_EQ(counts(), "222222222");
    EXPECT_EQ(game->view().findAll("BaseItemSelection.png").size(), 3);

    // There are three holds for four taps, so EXTRA, the last, finds no room until hold 1 is
    // emptied below. A new power-up goes to the first free hold.
    for (const int slot : {STEAL_SLOT, GLASS_SLOT, BOMB_SLOT, EXTRA_SLOT})
        tapSlot(slot);
    EXPECT_THAT(blueHolds(), ElementsAre(STEAL, UNVEIL, BOMB));
    tapHold(1);
    tapSlot(EXTRA_SLOT);
    EXPECT_THAT(blueHolds(), ElementsAre(STEAL, EXTRA, BOMB));
    EXPECT_EQ(game->view().findAll("ItemGiro.png").size(), 2) << "in its slot and in its hold";
    // Holding lowers the badges but not the stock itself.
    EXPECT_EQ(DataOnlineCache::iOnlinePuQuant, (Stock{2, 2, 2, 2, 2, 2, 2, 2, 2}));

    game->tapBottomBar(1);
    // A second press while the first is being answered must not pay twice: slots 1, 2 and 8 go
    // from 2 to 1, not to 0.
    game->tapBottomBar(1);
    game->wait(0.5); // for the account as the service holds it
    EXPECT_EQ(DataOnlineCache::iOnlinePuQuant, (Stock{2, 1, 1, 2, 2, 2, 2, 2, 1}));
    game->waitForScreen("GameScene");
}

TEST_F(Loadout, APurchaseIsKeptAndAHeldPowerUpIsSpentOnce) {
    openWith({0, 0, 3});
    tapSlot(STEAL_SLOT);
    game->tap("Buy now");
    game->tap("AspaShop.png");
    game->wait(1.5);
    // One of the three bombs is held from the start, so 2 show. The bought steal goes into stock
    // and not into a hold, so Play leaves it unspent.
    EXPECT_EQ(counts(), "002000001");

    game->tapBottomBar(1);
    game->wait(0.5);
    EXPECT_EQ(DataOnlineCache::iOnlinePuQuant, (Stock{0, 0, 2, 0, 0, 0, 0, 0, 1}));
}

TEST_F(Loadout, WithNoReplyPlayTakesTheHoldsIntoTheMatchAndKeepsThemToBePaid) {
    openWith({0, 0, 1});
    service.kill();
    game->tapBottomBar(1);
    game->waitForScreen("GameScene");
    EXPECT_THAT(blueHolds(), ElementsAre(BOMB, NONE, NONE));
    // The payment is taken from the stock in memory although the service has not confirmed it.
    EXPECT_EQ(DataOnlineCache::iOnlinePuQuant[BOMB_SLOT], 0);
}

TEST_F(Loadout, AMatchOpenedAgainBeforeItsFirstUploadCarriesWhatWasPaidForIt) {
    const Peer ann(service, "ann", {.powerUps = Stock{0, 0, 1}});
    const std::string id = bob.upload(bob.turnAgainst(ann, 1));
    logIn(ann);
    tapNotification("updateTurn", id);
    settle();
    game->tapBottomBar(1); // the bomb is paid
    game->waitForScreen("GameScene");
    game->wait(1);

    // The game starts again before the first move, and the account has gained a steal meanwhile, which the loadout
    // now offers in the bomb's place.
    UserProfileDocument more = ann.profile();
    // The profile is read back after the payment, so this save leaves the bomb at 0 and adds just
    // the steal.
    more.powerUps[STEAL_SLOT] = 1;
    ann.post("/data/userprofiles/update", more.toUpdateJson().dump());
    launchToMenu().tap("VS Online"); // logged in again by its session
    game->waitForScreen("OnlineScene");
    game->wait(2);
    tapNotification("updateTurn", id);
    settle();
    ASSERT_THAT(blueHolds(), ElementsAre(STEAL, NONE, NONE));
    game->tapBottomBar(1);
    game->waitForScreen("GameScene");
    game->wait(1);
    // Play replaces the steal on offer with the bomb already paid for this match, and the steal
    // stays in stock.
    EXPECT_THAT(std::vector(blueHolds().begin(), blueHolds().end()), ElementsAre(BOMB, NONE, NONE))
        << "what was paid, and nothing unpaid";
    EXPECT_EQ(ann.profile().powerUps, (Stock{0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(Loadout, PlayKeepsItsLoadingSignUntilTheAccountAnswers) {
    openWith({0, 0, 1});
    game->tapBottomBar(1);
    // Play's own request is still open here, so a hide that belongs to something else must not
    // take the sign down.
    hideLoadingAlert(); // as another screen's late reply does
    EXPECT_TRUE(game->view().busy);
    game->waitForScreen("GameScene");
    EXPECT_FALSE(game->view().busy);
}

TEST_F(Loadout, BackLeavesNoTraceAndANewMatchArmsRed) {
    openWith({0, 0, 1});
    bob.challenge(DataOnlineCache::idOnlineBackend, "ann");
    game->back();
    EXPECT_FALSE(DataOnlineCache::bOnlineUpdatePUPlayer2);
    game->waitForScreen("OnlineScene");

    game->tap("Requests");
    game->tap("Accept");
    game->waitForScreen("SelectWorldScene");
    game->tap("Next");
    settle();
    // Accepting a challenge makes ann the first player of a new match, so the bomb lies in red's
    // first place. Nothing may remain in blue's places from the match she backed out of.
    EXPECT_THAT(DataCache::PLAYER_POWER_UP, ElementsAre(BOMB, NONE, NONE, NONE, NONE, NONE));
    EXPECT_FALSE(DataOnlineCache::bOnlineUpdatePUPlayer2);
}

} // namespace
