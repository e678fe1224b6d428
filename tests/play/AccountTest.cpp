// What an account owns, under the faults that a phone meets: a reply that never comes, the game killed while a
// request is on its way, and the same account on a second device.

#include "play/Duel.h"
#include "support/GameTest.h"
#include "support/Peer.h"
#include "support/TempDir.h"

namespace {

// The seeds differ so that no two devices start from the same one. Each launch of a device passes
// its seed and then raises it, so TABLET starts with 11 and its next launch gets 12.
const Device::Options TABLET{.frame = "768x1024", .framesPerSecond = 60, .seed = 11};
const Device::Options PHONE{.frame = "320x480", .framesPerSecond = 20, .seed = 22};
const Device::Options OTHER_PHONE{.frame = "320x480", .framesPerSecond = 24, .seed = 33};

/// Spoils the requests whose first line holds `path`: only the first one, or all of them.
FaultyProxy::Policy spoil(std::string_view path, Fault fault, bool onlyTheFirst = true) {
    // The policy outlives this call, so it owns a copy of the path, and it is mutable to remember
    // between requests that it has spoilt one.
    return [path = std::string(path), fault, onlyTheFirst, spoilt = false](std::string_view request) mutable {
        // With `onlyTheFirst`, a repeat of the spoilt request passes. Without it `spoilt` has no
        // effect, and repeats are spoilt too until the policy is replaced.
        if (request.find(path) == request.npos || (onlyTheFirst && spoilt))
            return Fault::None;
        spoilt = true;
        return fault;
    };
}

/// Bob challenges, Ann accepts, and each plays a turn.
void beginAndPlayTwoTurns(Duel& duel) {
    // The challenge must exist before Ann begins, as it is what she accepts.
    duel.bob.challengeTheOnlyOtherPlayer();
    duel.begin(duel.ann);
    for (int turn = 0; turn < 2; ++turn)
        ASSERT_TRUE(duel.playTurn());
}

// Waits for the kill that a Fault::Kill brings, for at most 400 waits of 0.25, or 100 in all, then
// starts the game again on the data that it left.
void awaitKill(Person& person) {
    for (int i = 0; i < 400 && !person.wasKilled(); ++i)
        person.wait(0.25);
    ASSERT_TRUE(person.wasKilled());
    // The policy goes before the relaunch, so that what the new run sends, repeats of the
    // interrupted request included, is not spoilt.
    person.network.setPolicy({});
    person.relaunch();
}

// The first power-up shown in the store goes to slot 2 and the second to slot 7. Four of the first
// use up the default coins exactly: 4 * 750 = 3000.
constexpr int FIRST_PRICE = 750, SECOND_PRICE = 1000; // slots 2 and 7
// Twelve kinds of power-up, five of each, so a new account holds 60.
constexpr int DEFAULT_COINS = 3000, DEFAULT_STOCK = 12 * 5, LOADOUT = Duel::LOADOUT;

/// Starts each device of one account again in turn; after each start, the profile holds the first power-up bought on
/// one device and the second bought on the other, each paid once.
void expectBothPurchasesAfterStarts(std::initializer_list<Person*> devices) {
    // A device may be listed twice. Its second start then shows that nothing it still keeps is
    // added again after the other device has saved. The figures stay at 3000 - 750 - 1000 = 1250
    // coins, and 5 + 1 = 6 in both slots.
    for (Person* device : devices) {
        device->relaunch();
        device->wait(2);
        const UserProfileDocument saved = Duel::profileOf(*device);
        EXPECT_EQ(saved.coins, DEFAULT_COINS - FIRST_PRICE - SECOND_PRICE);
        EXPECT_EQ(saved.powerUps[2], 6);
        EXPECT_EQ(saved.powerUps[7], 6);
    }
}

/// Ann's account holds one bomb and nothing else to take, and two matches wait for her first move.
void giveAnnTheLastBombAndTwoMatches(const ServiceProcess& service) {
    // Slot 2 is the one whose stock the tests compare with the bombs carried into matches.
    UserProfileDocument lastBomb;
    lastBomb.powerUps = {0, 0, 1}; // slot 2
    const Peer ann(service, "ann", lastBomb), bob(service, "bob"), carl(service, "carl");
    // Each rival has made one move, so both matches are Ann's to answer, and she is the second
    // player in them.
    for (const Peer* rival : {&bob, &carl})
        rival->upload(rival->turnAgainst(ann, /*nummoves=*/1));
}

long bombsCarried(const Person& device) {
    // Ann is player 2 here because her rivals opened the matches, so this counts what her side
    // took in on this device.
    return std::ranges::count(device.position.player(PLAYER_TYPE::PLAYER_2).slots, POWER_UP::BOMB);
}

// Opens the store once and buys the item shown first, `count` times, at FIRST_PRICE each.
void buyPowerUps(Person& device, int count) {
    device.openPowerUps();
    for (int i = 0; i < count; ++i)
        device.buyShown();
}

} // namespace

TEST(Account, ASecondDeviceSpendsOnlyTheCoinsThatTheAccountStillHolds) {
    ServiceProcess service;
    Person first(service, "ann", TABLET), second(service, "ann", PHONE);
    // The second device opens its store before the first one spends, so the balance it shows there
    // is the old 3000.
    second.openPowerUps();
    buyPowerUps(first, DEFAULT_COINS / FIRST_PRICE);

    // The second tap shows that the first refusal left nothing behind, neither a debt nor a
    // power-up counted on the device alone.
    for (int tap = 0; tap < 2; ++tap) {
        second.buyShown();
        EXPECT_FALSE(second.showsNegativeNumber());
        EXPECT_TRUE(second.asksForMoreCoins());
    }
    const UserProfileDocument saved = Duel::profileOf(second);
    EXPECT_EQ(saved.coins, 0);
    // 5 + 3000 / 750 = 9: the first device's four purchases and none of the second's.
    EXPECT_EQ(saved.powerUps[2], 5 + DEFAULT_COINS / FIRST_PRICE);
    EXPECT_TRUE(second.sees(std::to_string(saved.powerUps[2]))); // the amount owned
}

TEST(Account, PurchasesMadeOfflineAreUndoneAtTheNextLoginWhereTheOtherDeviceSpentTheCoins) {
    ServiceProcess service;
    Person first(service, "ann", TABLET);
    // No request gets through, so the four purchases are kept on this device alone while the
    // second device spends the same 3000 coins.
    first.network.setPolicy([](std::string_view) { return Fault::DropRequest; });
    buyPowerUps(first, DEFAULT_COINS / FIRST_PRICE);
    Person second(service, "ann", PHONE);
    buyPowerUps(second, DEFAULT_COINS / FIRST_PRICE);

    first.network.setPolicy({});
    // Stops at the menu, since the login alone must undo the purchases and tell the player.
    first.launch(); // after a kill
    first.goToMenu();
    first.wait(1);
    EXPECT_FALSE(first.showsNegativeNumber());
    EXPECT_TRUE(first.asksForMoreCoins());
    first.relaunch(); // and to the lobby, which saves what the device still keeps
    EXPECT_FALSE(first.showsNegativeNumber());
    const UserProfileDocument saved = Duel::profileOf(first);
    EXPECT_EQ(saved.coins, 0);
    // 9, where 13 would mean that the undone purchases had kept their power-ups.
    EXPECT_EQ(saved.powerUps[2], 5 + DEFAULT_COINS / FIRST_PRICE);
}

TEST(Account, ASaveRefusedBecauseAnotherDeviceSavedFirstIsMadeAgainOnTheFreshProfile) {
    ServiceProcess service;
    Person first(service, "ann", TABLET), second(service, "ann", PHONE);
    // The second device stands ready at the other power-up, so that one tap is enough while the
    // first device's save is held.
    second.openPowerUps(1);
    first.openPowerUps();
    // The second device buys while the first one's save is on its way, so the held save rests on a
    // profile that is out of date when it arrives. It has to be made again with both purchases in
    // it, or one of them would be lost.
    first.network.setPolicy(holdFirst("userprofiles/update", [&second] { second.buyShown(); }));
    first.buyShown();
    first.wait(3);

    const UserProfileDocument saved = Duel::profileOf(first);
    EXPECT_EQ(saved.coins, DEFAULT_COINS - FIRST_PRICE - SECOND_PRICE);
    EXPECT_EQ(saved.powerUps[2], 6);
    EXPECT_EQ(saved.powerUps[7], 6);
    const std::string balance = "1,250";
    EXPECT_TRUE(first.sees(balance));
    // Leaving the store and opening it again lets the second device show the first one's purchase
    // as well.
    second.back();
    second.wait(2);
    second.openPowerUps();
    EXPECT_TRUE(second.sees(balance));
}

TEST(Account, AnAbandonWhoseReplyIsLostCountsForTheQuitterKilledOrLeaving) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "left");
        Duel duel(TABLET, PHONE);
        beginAndPlayTwoTurns(duel);
        duel.abandon([killed](Person& quitter, Person& winner) {
            // The last argument is `onlyTheFirst`. A kill strikes one update, so that the
            // relaunched game can finish. Without a kill every update loses its reply, repeats
            // too, until the policy is lifted below.
            quitter.network.setPolicy(spoil("matches/update", killed ? Fault::Kill : Fault::DropReply, killed));
            quitter.askToAbandon();
            if (killed) {
                awaitKill(quitter);
            } else {
                // The match shows the abandon, so its reply is not needed.
                quitter.waitUntil([&quitter] { return quitter.hasResult(); }, "the result");
                quitter.network.setPolicy({});
            }
            winner.awaitTurn();
        });
        duel.settle();
    }
}

TEST(Account, AWinnerKilledWhileTheMatchIsDeletedKeepsTheWin) {
    Duel duel(TABLET, PHONE);
    beginAndPlayTwoTurns(duel);
    duel.abandon([](Person& quitter, Person& winner) {
        // The kill comes at the deletion, when the winner has already learnt of the abandon. The
        // win must be counted once after the relaunch, whether or not the match is still there.
        winner.network.setPolicy(spoil("matches/delete", Fault::Kill));
        quitter.abandon();
        winner.deliver();
        awaitKill(winner);
    });
    duel.settle();
}

TEST(Account, TheWinnersSecondDeviceCountsNothingAgainWhereTheDeletionFailed) {
    Duel duel(TABLET, PHONE);
    beginAndPlayTwoTurns(duel);
    duel.abandon([&duel](Person& quitter, Person& winner) {
        // Every deletion is dropped, repeats too, so the finished match stays on the service for
        // the winner's other device to find.
        winner.network.setPolicy(spoil("matches/delete", Fault::DropRequest, /*onlyTheFirst=*/false));
        quitter.abandon();
        winner.awaitTurn();
        winner.wait(3);
        ASSERT_TRUE(winner.hasResult());
        // Without this one match, still marked as abandoned, the second device would have nothing
        // to open and the test would prove nothing.
        ASSERT_EQ(winner.account.search("/data/matches").each("/abandon").size(), 1);

        // The duel decides who wins, so the account's name is found by comparing addresses.
        Person again(duel.service, &winner == &duel.ann ? "ann" : "bob", OTHER_PHONE);
        again.openMatch(); // which only deletes it
        again.waitForScreen("OnlineScene");
        again.wait(2);
        EXPECT_FALSE(again.hasResult());
    });
    duel.settle();
}

TEST(Account, AnUnsavedPurchaseJoinsTheOneThatAnotherDeviceSaved) {
    ServiceProcess service;
    Person first(service, "ann", TABLET), second(service, "ann", PHONE);
    // The first device's save never arrives, so its purchase is known to that device alone until
    // the policy is lifted.
    first.network.setPolicy(spoil("userprofiles/update", Fault::DropRequest, /*onlyTheFirst=*/false));
    first.buyPowerUp();
    second.buyPowerUp(1);
    first.network.setPolicy({});
    // The first device adds its kept purchase to the profile that the second one saved. Its second
    // start would show 500 coins if that purchase were paid again.
    expectBothPurchasesAfterStarts({&first, &second, &first});
}

TEST(Account, ALateSaveUndoesNothingThatAnotherDeviceSavedMeanwhile) {
    ServiceProcess service;
    Person first(service, "ann", TABLET), second(service, "ann", PHONE);
    first.network.spoilNextWrite("userprofiles/update", Fault::Delay); // it arrives after the second device's save
    // The store stays open so that nothing but the delayed save is sent before the second device
    // has bought.
    first.buyPowerUp(0, /*thenClose=*/false);
    second.buyPowerUp(1);
    first.back(); // the store's lobby asks the service again
    expectBothPurchasesAfterStarts({&first, &second});
}

TEST(Account, ACreateThatWasStoredGivesOneMatchWhatBecameOfItsReply) {
    for (const Fault fault : {Fault::Kill, Fault::DropReply}) {
        SCOPED_TRACE(fault == Fault::Kill ? "killed" : "reply lost");
        Duel duel(TABLET, PHONE);
        duel.bob.challengeTheOnlyOtherPlayer();
        duel.ann.network.setPolicy(spoil("matches/create", fault));
        duel.begin(duel.ann);
        // A killed game answers commands with null, which can make these steps throw. That is
        // accepted only where the kill is the reason, as the handler checks.
        try {
            duel.ann.playTurn();
            duel.ann.awaitSent();
        } catch (const std::exception&) {
            ASSERT_TRUE(duel.ann.wasKilled());
        }
        if (fault == Fault::Kill) {
            awaitKill(duel.ann);
            duel.ann.wait(2);
        } else {
            EXPECT_TRUE(duel.ann.isWaiting());
        }

        // Comparing with a list of one id also counts the matches: a create repeated as a new
        // match would give Ann's id twice.
        EXPECT_EQ(duel.bob.account.search("/data/matches").each("/user2"), std::vector{duel.ann.account.id});
        EXPECT_EQ(duel.bob.account.search("/data/challenges").body, "[]");
        // A loadout taken again with the repeated create would leave 60 - 2 * LOADOUT.
        EXPECT_EQ(stockOf(Duel::profileOf(duel.ann)), DEFAULT_STOCK - LOADOUT);
        duel.ann.network.setPolicy({});
    }
}

TEST(Account, ALoadoutChosenAgainBeforeTheFirstAnswerIsSpentOnce) {
    Duel duel(TABLET, PHONE);
    duel.bob.challengeTheOnlyOtherPlayer();
    duel.begin(duel.ann);
    ASSERT_TRUE(duel.playTurn()); // Bob has chosen his loadout, and is to move.

    Person& bob = duel.bob;
    // Bob leaves the match after his loadout is chosen but before his first move, and a purchase
    // then saves his profile. Coming back must find the loadout already paid for.
    bob.back();
    bob.wait(1.5);
    bob.tap("Exit");
    bob.waitForScreen("MainScene");
    bob.wait(2.5);
    bob.buyPowerUp(); // which saves the profile
    bob.tap("VS Online");
    bob.waitForScreen("OnlineScene");
    bob.wait(1.5);
    bob.openMatch();
    bob.awaitTurn();
    ASSERT_TRUE(duel.playTurn());

    const UserProfileDocument saved = Duel::profileOf(bob);
    EXPECT_EQ(saved.coins, DEFAULT_COINS - FIRST_PRICE);
    // The one added is the power-up bought in between. A loadout spent twice would take LOADOUT
    // more from the stock.
    EXPECT_EQ(stockOf(saved), DEFAULT_STOCK - LOADOUT + 1);
}

TEST(Account, AKeptPurchaseCountsOnceHoweverManyChangesWereMadeWhileItsDeviceWasAway) {
    ServiceProcess service;
    Person away(service, "ann", TABLET), other(service, "ann", PHONE);
    away.openPowerUps();
    away.network.spoilNextWrite("userprofiles/update", Fault::Kill); // stored, and its reply never seen
    // The kill may interrupt the tap with an exception. The check below decides whether it
    // happened.
    try {
        away.buyShown();
    } catch (const std::exception&) {
    }
    ASSERT_TRUE(away.wasKilled());

    // So many changes that the account cannot simply list each one it has seen and stay small, yet
    // it must still know the purchase that `away` sends again.
    constexpr int PACKS = 300, PACK = 5000;
    for (int pack = 0; pack < PACKS; ++pack) {
        other.native("nativebuyCoins1");
        other.wait(0.5);
    }
    other.wait(3);
    // 3000 - 750 + 300 * 5000 = 1,502,250. The purchase is already in it, so the relaunch below
    // must leave the figure as it is.
    ASSERT_EQ(Duel::profileOf(other).coins, DEFAULT_COINS - FIRST_PRICE + PACKS * PACK);

    away.relaunch();
    away.wait(2);
    const UserProfileDocument saved = Duel::profileOf(away);
    EXPECT_EQ(saved.coins, DEFAULT_COINS - FIRST_PRICE + PACKS * PACK);
    EXPECT_EQ(saved.powerUps[2], 6);
    // With over 300 changes made, 2000 characters leave fewer than seven for each.
    EXPECT_LE(saved.toUpdateJson().dump().size(), 2000u) << "what the profile keeps of its changes stays small";
}

TEST(Account, AnUnlockThatAnotherDeviceBoughtMeanwhileCostsNothing) {
    struct Case {
        std::string_view section;
        std::size_t unlock; ///< in the profile's purchases
    };
    constexpr int PACK = 5000, UNLOCK_PRICE = 2000;
    for (const Case& c : {Case{"ShopSkins.png", 0}, Case{"ShopPlayers.png", 7}}) {
        SCOPED_TRACE(c.section);
        ServiceProcess service;
        Person first(service, "ann", TABLET), second(service, "ann", PHONE);
        // The pack leaves enough coins to pay twice, so a second charge would show as 4000 instead
        // of being refused for lack of coins: 3000 + 5000 - 2000 = 6000.
        first.native("nativebuyCoins1");
        first.wait(2);
        first.openStore(c.section); // which shows it for sale
        second.openStore(c.section);
        second.buyShown();
        first.buyShown();

        const UserProfileDocument saved = Duel::profileOf(first);
        EXPECT_TRUE(saved.purchases[c.unlock]);
        EXPECT_EQ(saved.coins, DEFAULT_COINS + PACK - UNLOCK_PRICE);
        EXPECT_FALSE(first.asksForMoreCoins());
        EXPECT_TRUE(first.sees("Bought"));
        EXPECT_TRUE(first.sees("6,000"));
    }
}

TEST(Account, ThePowerUpThatAnotherDeviceTookIntoAMatchIsNotTakenIntoASecond) {
    ServiceProcess service;
    giveAnnTheLastBombAndTwoMatches(service);
    Person first(service, "ann", TABLET), second(service, "ann", PHONE); // both see the bomb

    first.openMatch();
    first.waitUntil([&first] { return first.look(); }, "Ann's move");
    first.playTurn();
    // The first device's turn must have reached the service, so that the match left for the second
    // device is the other one.
    first.awaitSent();
    second.openMatch(); // the other one, which is still Ann's to answer
    second.waitUntil([&second] { return second.look(); }, "Ann's move");

    // One bomb over both matches: the second device still showed it when the first one took it.
    EXPECT_EQ(bombsCarried(first) + bombsCarried(second), 1);
    EXPECT_EQ(Duel::profileOf(second).powerUps[2], 0);
}

TEST(Account, TwoDevicesThatTapPlayAtOnceOnTheLastPowerUpTakeItIntoOneMatch) {
    ServiceProcess service;
    giveAnnTheLastBombAndTwoMatches(service);
    Person first(service, "ann", TABLET), second(service, "ann", PHONE);
    first.openLoadout();
    second.openLoadout(1); // both hold the bomb
    // The second device enters its match while the first one's save is held, so its own save can
    // land first, and the first device then has to go in without the bomb.
    first.network.setPolicy(holdFirst("userprofiles/update", [&second] { second.enterMatch(); }));
    first.enterMatch();

    for (Person* device : {&first, &second})
        device->waitUntil([device] { return device->look(); }, "Ann's move");
    EXPECT_EQ(bombsCarried(first) + bombsCarried(second), 1);
    EXPECT_EQ(Duel::profileOf(first).powerUps[2], 0);
}

TEST(Account, EachChangeMadeOnACopyOfTheDataOrOnARestoredBackupCountsOnce) {
    constexpr int PACK = 5000;
    ServiceProcess service;
    Person original(service, "ann", TABLET), copy(service, "ann", PHONE);
    const auto buyPack = [](Person& device) {
        device.native("nativebuyCoins1");
        device.wait(2);
    };
    buyPack(original);
    TempDir backup;
    // This backup knows of one pack. By the time it is restored the account has moved on by five
    // more.
    std::filesystem::copy(original.dataDirectory(), backup.path(), std::filesystem::copy_options::recursive);
    // A pack kept unsaved when the directory is copied is on both copies, and counts once.
    original.network.setPolicy(spoil("userprofiles/update", Fault::DropRequest, /*onlyTheFirst=*/false));
    buyPack(original);
    copy.takeDataFrom(original.dataDirectory());
    original.network.setPolicy({});
    // The copy starts first and saves the pack that both keep. The original then sends the same
    // pack, which must not count again.
    for (Person* device : {&copy, &original})
        device->relaunch();
    // The two take turns, so each buys after the other has changed the account.
    for (Person* device : {&original, &copy, &original, &copy})
        buyPack(*device);
    // One pack before the backup, one kept on both copies and four bought in turn: 3000 + 6 * 5000
    // = 33,000.
    EXPECT_EQ(Duel::profileOf(copy).coins, DEFAULT_COINS + 6 * PACK);

    original.takeDataFrom(backup.path());
    original.relaunch();
    buyPack(original);
    // The pack bought on the restored data is new, though the data is older than the account: 3000
    // + 7 * 5000 = 38,000.
    EXPECT_EQ(Duel::profileOf(original).coins, DEFAULT_COINS + 7 * PACK);
}
