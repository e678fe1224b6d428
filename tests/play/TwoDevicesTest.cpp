#include "core/Catalog.h"
#include "play/Duel.h"
#include "play/LastSquare.h"
#include "support/GameTest.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace {

const Device::Options FAST_TABLET{.frame = "768x1024", .framesPerSecond = 60, .seed = 11};
const Device::Options SLOW_PHONE{.frame = "320x480", .framesPerSecond = 17, .seed = 22};

void challengeAndBegin(Duel& duel) {
    duel.bob.challengeTheOnlyOtherPlayer();
    duel.begin(duel.ann);
}

struct Tally {
    std::atomic<int> turns, abandoned, mishaps, kills, visits, standIns, races, staleWrites, refused, purchases, undone,
        requests, spoilt, mismatches, broken, changesWhileAway, unlocks, loadouts, resendsUnanswered, revenges,
        packsOnCopies, keptByPreviousVersion, packsBesideLastTurns, daysAway, loadoutsUnanswered, loadoutsOpenedAgain;
};

constexpr int PRICE = 750; // of the first power-up

/// Taps "Buy now" in the store that the device shows. The save may lose its reply, or kill the device once the service
/// has stored it; false when it did, and the device is in the lobby again.
bool buyOrBeKilled(Person& person, std::mt19937& random, Tally& tally) {
    constexpr std::array FAULTS{Fault::Kill, Fault::DropReply, Fault::None, Fault::None};
    ++tally.purchases;
    person.network.spoilNextWrite("userprofiles/update", FAULTS[random() % FAULTS.size()]);
    try {
        person.buyShown();
    } catch (const std::exception&) {
        if (!person.wasKilled())
            throw;
    }
    person.network.spoilNextWrite("", Fault::None);
    if (!person.wasKilled())
        return true;
    ++tally.kills;
    person.relaunch();
    return false;
}

/// Spoils about one request in six.
FaultyProxy::Policy badNetwork(unsigned seed, Tally& tally) {
    return [random = std::mt19937(seed), &tally](std::string_view) mutable {
        constexpr std::array FAULTS{Fault::DropRequest, Fault::DropReply, Fault::Answer500, Fault::Delay};
        ++tally.requests;
        if (random() % 6 != 0)
            return Fault::None;
        ++tally.spoilt;
        return FAULTS[random() % FAULTS.size()];
    };
}

/// Now and then, and more often near the end, both devices of the mover's account show its turn: one plays it, and the
/// other then writes on its old copy of the match.
std::optional<Race> someRace(Duel& duel, Person& twin, std::mt19937& random) {
    if (twin.account.id != duel.mover().account.id ||
        random() % (duel.mover().position.openSquares() <= 4 ? 2 : 8) != 0)
        return std::nullopt;
    const bool twinPlays = random() % 2;
    return Race{.stale = twinPlays ? &duel.mover() : &twin,
                .write = random() % 3 == 0 ? StaleWrite::Abandons : StaleWrite::PlaysTurn,
                .afterReceipt = random() % 3 == 0,
                .isKilled = random() % 5 == 0};
}

/// Now and then, near the end, the mover's turn is stored with its reply lost, and sending it again meets no reply
/// until the waiter has seen it and deleted the match that it ended.
Mishap someResendUnanswered(Duel& duel, std::mt19937& random) {
    return duel.mover().position.openSquares() <= 4 && random() % 3 == 0 ? Mishap::ResendUnanswered : Mishap::None;
}

/// The loser's revenge is stored with its reply lost, so Revenge shows again; the winner accepts it and plays the first
/// turn before the loser taps Revenge once more. That tap leads to the match begun and to no second challenge. The
/// match is then taken off, so that the one before it is settled as ever.
int acceptRevengeBeforeItsResend(Duel& duel, Tally& tally) {
    Person &loser = duel.loser(), &winner = &loser == &duel.ann ? duel.bob : duel.ann;
    if (!loser.hasResult())
        return 0;
    ++tally.revenges;
    loser.wait(3);
    loser.network.spoilNextWrite("challenges/create", Fault::DropReply);
    loser.tapBottomBar(1);
    loser.waitUntil([&loser] { return !loser.view().busy; }, "the lost reply");
    if (winner.hasResult()) {
        winner.wait(3);
        winner.tapBottomBar(-1);
    }
    winner.waitForScreen("OnlineScene");
    winner.wait(2);
    winner.acceptChallenge();
    winner.playTurn();
    winner.awaitSent();
    winner.leaveMatch();
    duel.bought(winner, -Duel::LOADOUT, 0); // taken into the match that the revenge began

    loser.tapBottomBar(1);
    loser.waitForScreen("OnlineScene");
    loser.wait(2);
    const std::vector<std::string> matches = winner.account.search("/data/matches").each("/_id");
    const bool one = matches.size() == 1 && winner.account.search("/data/challenges").body == "[]";
    EXPECT_TRUE(one) << matches.size() << " matches from one revenge";
    for (const std::string& match : matches)
        winner.account.remove("/data/matches/delete/" + match);
    return !one;
}

/// `twin`, another device of one of the two accounts, now and then looks in on the match or buys a power-up while its
/// account waits, plays its account's turn in place of the first device, or races it.
void playOn(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    for (bool goesOn = true, first = true; goesOn; first = false) {
        const bool twinsTurn = twin.account.id == duel.mover().account.id;
        const std::optional<Race> race = first ? std::nullopt : someRace(duel, twin, random);
        // In a race the twin plays the turn, or writes after the first device has.
        const bool twinPlays = race ? race->stale != &twin : !first && twinsTurn && random() % 4 == 0;
        Person* const standIn = twinPlays ? &twin : nullptr;
        Mishap mishap = (!standIn || race) && random() % 3 == 0 ? Mishap(random() % MISHAP_COUNT) : Mishap::None;
        if (race && (mishap == Mishap::MoverLeaves || mishap == Mishap::MoverIsKilled))
            mishap = Mishap::None; // both of the mover's devices stay in the match
        if (!race && mishap == Mishap::None)
            mishap = someResendUnanswered(duel, random);
        tally.resendsUnanswered += mishap == Mishap::ResendUnanswered;
        ++tally.turns;
        tally.standIns += standIn != nullptr;
        tally.races += race.has_value();
        tally.mishaps += mishap != Mishap::None;
        tally.kills += mishap == Mishap::MoverIsKilled || mishap == Mishap::WaiterIsKilled;
        if (!first && !twinsTurn && random() % 4 == 0) {
            ++tally.visits;
            twin.openMatch();
            twin.awaitSent();
            twin.leaveMatch();
        }
        // As long as the account can pay: the second device's reading of the coins may be older, but nothing else
        // spends them meanwhile.
        if (!twinsTurn && random() % 4 == 0 && Duel::profileOf(twin).coins >= PRICE) {
            twin.openPowerUps();
            if (buyOrBeKilled(twin, random, tally))
                twin.closeStore();
            duel.bought(twin, 1, PRICE);
        }
        goesOn = race ? duel.playTurn(mishap, standIn, *race) : duel.playTurn(mishap, standIn);
        if (goesOn && random() % 100 == 0) {
            ++tally.abandoned;
            return duel.abandon();
        }
    }
}

/// No account owes coins, and no device shows a number below zero.
int expectNoDebt(Duel& duel, Person& twin) {
    int mismatches = 0;
    for (Person* person : {&duel.ann, &duel.bob, &twin}) {
        const bool owes = Duel::profileOf(*person).coins < 0 || person->showsNegativeNumber();
        EXPECT_FALSE(owes) << person->account.id;
        mismatches += owes;
    }
    return mismatches;
}

/// One match has been finished: one account won it and the other lost it.
int expectOneResult(Duel& duel) {
    const UserProfileDocument ann = Duel::profileOf(duel.ann), bob = Duel::profileOf(duel.bob);
    const bool exact = ann.win + bob.win == 1 && ann.lose + bob.lose == 1;
    EXPECT_TRUE(exact) << "wins " << ann.win << " and " << bob.win << ", losses " << ann.lose << " and " << bob.lose;
    return !exact;
}

/// Every device opens the store, and then each buys a few power-ups in turn or none, on its own reading of the coins:
/// the twin's account may try to spend more than it holds. A device may be killed as its save is stored; then every
/// device loads the profile again. Each account must have paid once for each power-up that it gained, for as many as
/// it could pay for.
void buyOnEveryDevice(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    const std::array<Person*, 3> devices{&duel.ann, &duel.bob, &twin};
    std::map<std::string, std::pair<UserProfileDocument, int>> bought;
    std::map<Person*, int> taps;
    for (Person* person : devices) {
        bought.try_emplace(person->account.id, Duel::profileOf(*person), 0);
        person->openPowerUps();
        taps[person] = static_cast<int>(random() % 5);
    }
    for (bool more = true; more;) {
        more = false;
        for (Person* person : devices) {
            if (taps[person] == 0)
                continue;
            --taps[person];
            ++bought[person->account.id].second;
            if (!buyOrBeKilled(*person, random, tally))
                taps[person] = 0;
            else if (person->asksForMoreCoins())
                ++tally.undone;
            more |= taps[person] > 0;
        }
    }
    tally.mismatches += expectNoDebt(duel, twin);
    for (Person* person : devices) {
        person->relaunch();
        person->wait(2);
    }
    for (auto& [id, expected] : bought) {
        auto& [before, tried] = expected;
        const UserProfileDocument after = Duel::profileOf(id == duel.ann.account.id ? duel.ann : duel.bob);
        const int paid = std::min(tried, before.coins / PRICE);
        const bool exact = after.win == before.win && after.lose == before.lose && after.score == before.score &&
                           after.coins == before.coins - paid * PRICE &&
                           after.powerUps[2] == before.powerUps[2] + paid && stockOf(after) == stockOf(before) + paid;
        EXPECT_TRUE(exact) << paid << " of " << tried << " paid for by " << id;
        tally.mismatches += !exact;
    }
}

/// The device of `twin`'s account that plays the match.
Person& firstDeviceOf(Duel& duel, const Person& twin) {
    return twin.account.id == duel.ann.account.id ? duel.ann : duel.bob;
}

/// The twin buys a power-up whose save is stored, and is killed before it hears so; it stays away while the account's
/// other device takes some hundreds of coin packs. When it comes back, the purchase must count once.
int stayAwayForHundredsOfChanges(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    constexpr int PACK = 5000;
    Person& other = firstDeviceOf(duel, twin);
    twin.native("nativebuyCoins1");
    twin.wait(2);
    const UserProfileDocument before = Duel::profileOf(twin);
    twin.openPowerUps();
    twin.network.spoilNextWrite("userprofiles/update", Fault::Kill);
    try {
        twin.buyShown();
    } catch (const std::exception&) {
        if (!twin.wasKilled())
            throw;
    }
    const int packs = 100 + static_cast<int>(random() % 300);
    tally.changesWhileAway += packs;
    for (int pack = 0; pack < packs; ++pack) {
        other.native("nativebuyCoins1");
        other.wait(0.5);
    }
    other.wait(3);
    twin.relaunch();
    twin.wait(2);
    const UserProfileDocument after = Duel::profileOf(twin);
    const bool once = after.coins == before.coins - PRICE + packs * PACK && after.powerUps[2] == before.powerUps[2] + 1;
    EXPECT_TRUE(once) << "coins " << after.coins << " of " << before.coins << ", bombs " << after.powerUps[2] << " of "
                      << before.powerUps[2] << ", after " << packs << " packs";
    return !once;
}

/// Both devices of the twin's account show the same world or character for sale, and each buys it, in either order,
/// the one perhaps killed as its save is stored: each unlock is paid once.
int buyAnUnlockOnBothDevices(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    constexpr std::array SECTIONS{std::pair{"ShopSkins.png", 0}, std::pair{"ShopPlayers.png", 7}};
    constexpr int UNLOCK_PRICE = 2000;
    const auto [section, unlock] = SECTIONS[random() % SECTIONS.size()];
    std::array<Person*, 2> devices{&firstDeviceOf(duel, twin), &twin};
    if (random() % 2)
        std::swap(devices[0], devices[1]);
    const UserProfileDocument before = Duel::profileOf(twin);
    for (Person* device : devices)
        device->openStore(section);
    for (Person* device : devices) {
        ++tally.unlocks;
        if (!buyOrBeKilled(*device, random, tally))
            continue;
        device->closeStore();
    }
    for (Person* device : devices) {
        device->relaunch();
        device->wait(2);
    }
    const UserProfileDocument after = Duel::profileOf(twin);
    const bool once = after.purchases[unlock] && after.coins == before.coins - UNLOCK_PRICE;
    EXPECT_TRUE(once) << section << ": coins " << after.coins << " of " << before.coins;
    return !once;
}

/// The twin's account holds one of a single kind of power-up, and each of its devices opens a match of its own at
/// the loadout. They tap Play at once, the first's save held until the second is in its match, or one after the
/// other, the second on its older reading of the stock; a save may lose its reply. The one power-up goes into one
/// match.
int carryTheLastPowerUp(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    std::array<Person*, 2> devices{&firstDeviceOf(duel, twin), &twin};
    if (random() % 2)
        std::swap(devices[0], devices[1]);
    const int slot = 1 + static_cast<int>(random() % 8);
    UserProfileDocument scarce = Duel::profileOf(twin);
    scarce.powerUps = {};
    scarce.powerUps[slot] = 1;
    twin.account.post("/data/userprofiles/update", scarce.toUpdateJson().dump());
    for (const std::string name : {"carl", "dora"}) {
        const Peer rival(duel.service, name);
        rival.upload(rival.turnAgainst(twin.account.id, "twin", /*nummoves=*/1));
    }
    for (std::size_t row = 0; row < devices.size(); ++row) {
        devices[row]->relaunch(); // both read the one power-up
        devices[row]->openLoadout(row);
    }
    tally.loadouts += 2;
    if (random() % 2)
        devices[random() % 2]->network.spoilNextWrite("userprofiles/update", Fault::DropReply);
    if (random() % 3 != 0)
        devices[0]->network.setPolicy(
            holdFirst("userprofiles/update", [second = devices[1]] { second->enterMatch(); }));
    for (Person* device : devices)
        device->enterMatch();
    devices[0]->network.setPolicy({});
    long carried = 0;
    for (Person* device : devices) {
        device->waitUntil([device] { return device->look(); }, "the first move");
        carried += std::ranges::count(device->position.player(PLAYER_TYPE::PLAYER_2).slots, STOCK_KINDS[slot]);
        device->playTurn();
        device->awaitSent();
        device->leaveMatch();
    }
    const UserProfileDocument after = Duel::profileOf(twin);
    const bool withinStock = carried == 1 && after.powerUps[slot] == 0;
    EXPECT_TRUE(withinStock) << carried << " carried of 1, " << after.powerUps[slot] << " left";
    return !withinStock;
}

/// The twin's data directory is copied to another computer while the twin goes on, and later a backup of it, taken
/// before, is put back on the twin. Each copy takes coin packs, some kept unsaved at the copy: each pack counts once.
int copyAndRestoreTheTwinsData(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    constexpr int PACK = 5000;
    const auto takePacks = [&tally](Person& device, int packs) {
        tally.packsOnCopies += packs;
        for (int pack = 0; pack < packs; ++pack) {
            device.native("nativebuyCoins1");
            device.wait(1);
        }
    };
    const int before = Duel::profileOf(twin).coins;
    TempDir backup;
    std::filesystem::copy(twin.dataDirectory(), backup.path(), std::filesystem::copy_options::recursive);
    const int kept = 1 + static_cast<int>(random() % 2), each = 1 + static_cast<int>(random() % 3);
    twin.network.setPolicy([](std::string_view request) {
        return request.find("userprofiles/update") == request.npos ? Fault::None : Fault::DropRequest;
    });
    takePacks(twin, kept);
    Person copy(duel.service, &firstDeviceOf(duel, twin) == &duel.ann ? "ann" : "bob", SLOW_PHONE);
    copy.takeDataFrom(twin.dataDirectory());
    twin.network.setPolicy({});
    for (Person* device : {&copy, &twin})
        device->relaunch();
    for (int round = 0; round < each; ++round)
        for (Person* device : {&twin, &copy})
            takePacks(*device, 1);
    twin.takeDataFrom(backup.path());
    twin.relaunch();
    takePacks(twin, 1);
    EXPECT_TRUE(copy.shutDown());
    const int packs = kept + 2 * each + 1, after = Duel::profileOf(twin).coins;
    const bool once = after == before + packs * PACK;
    EXPECT_TRUE(once) << "coins " << after << " of " << before << " after " << packs << " packs";
    return !once;
}

/// The twin starts on data that the previous version left: the win of a match whose last turn was stored, its reply
/// never heard, and which the opponent has deleted since. It counts once.
int startOnWhatThePreviousVersionKept(Duel& duel, Person& twin, Tally& tally) {
    std::ifstream file(std::filesystem::path(QUADRELLO_FIXTURES) / "kept-result-without-turn.json");
    std::string kept{std::istreambuf_iterator<char>(file), {}};
    const Peer rival(duel.service, "erin");
    const std::string match = rival.upload(rival.turnAgainst(twin.account.id, "twin"));
    kept.replace(kept.find("MATCH"), 5, match);
    const UserProfileDocument before = Duel::profileOf(twin);
    twin.storeAsLeft("PROFILE_CHANGES_" + twin.account.id, kept);
    rival.remove("/data/matches/delete/" + match);
    ++tally.keptByPreviousVersion;
    for (int start = 0; start < 2; ++start) {
        twin.relaunch();
        twin.wait(2);
    }
    const UserProfileDocument after = Duel::profileOf(twin);
    const bool once = after.win == before.win + 1 && after.coins == before.coins + 3;
    EXPECT_TRUE(once) << "wins " << after.win << " of " << before.win << ", coins " << after.coins << " of "
                      << before.coins;
    return !once;
}

/// A rival begins a match against the twin's account on its last square, and the twin wins it: the winning square is
/// stored, its reply lost, and the network goes down. Gives the match's id.
std::string winUnheard(Duel& duel, Person& twin, const std::string& rivalsName) {
    const Peer rival(duel.service, rivalsName);
    const std::string match = rival.upload(firstTurnOnTheLastSquare(rival.id, twin.account.id));
    twin.openMatch();
    twin.awaitTurn();
    winUnheardAndGoOffline(twin);
    return match;
}

/// Meanwhile the twin takes a coin pack or two, and then, the network well again, taps Retry or starts the game
/// again: the win and each pack count once.
int takePacksBesideAnUnheardWin(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    constexpr int PACK = 5000;
    const UserProfileDocument before = Duel::profileOf(twin);
    winUnheard(duel, twin, "fay");
    const int packs = 1 + static_cast<int>(random() % 2);
    tally.packsBesideLastTurns += packs;
    for (int pack = 0; pack < packs; ++pack) {
        twin.native("nativebuyCoins1");
        twin.wait(1);
    }
    twin.network.setPolicy({});
    if (random() % 2) {
        twin.tap("Retry");
        awaitResult(twin);
        backToLobby(twin);
    } else {
        twin.relaunch();
        twin.wait(2);
    }
    const UserProfileDocument after = Duel::profileOf(twin);
    const bool once = after.win == before.win + 1 && after.coins == before.coins + packs * PACK + LAST_SQUARE_WIN_COINS;
    EXPECT_TRUE(once) << "wins " << after.win << " of " << before.win << ", coins " << after.coins << " of "
                      << before.coins << " after " << packs << " packs";
    return !once;
}

/// The opponent sees the end and deletes the match, and the twin comes back after a month or more on the service's
/// clock, within the bound that the README states: the win counts.
int comeBackWeeksAfterAnUnheardWin(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    const UserProfileDocument before = Duel::profileOf(twin);
    const std::string match = winUnheard(duel, twin, "gus");
    twin.account.remove("/data/matches/delete/" + match);
    const int days = 30 + static_cast<int>(random() % 30);
    tally.daysAway += days;
    duel.service.letHoursPass(days * 24);
    twin.account.post("/run/removeoldmatches");
    twin.network.setPolicy({});
    twin.relaunch();
    twin.wait(2);
    const UserProfileDocument after = Duel::profileOf(twin);
    const bool once = after.win == before.win + 1 && after.coins == before.coins + LAST_SQUARE_WIN_COINS;
    EXPECT_TRUE(once) << "wins " << after.win << " of " << before.win << " after " << days << " days";
    return !once;
}

/// The twin's account holds one of each of a few kinds, and a rival's new match waits for the twin's loadout. Play is
/// answered, or meets no answer and takes the choice into the match to be paid later. The game starts again before
/// the first move, the account perhaps gaining a power-up meanwhile, and the match is opened again. What goes into the
/// match is what the account paid, once.
int openTheLoadoutAgain(Duel& duel, Person& twin, std::mt19937& random, Tally& tally) {
    UserProfileDocument stock = Duel::profileOf(twin);
    stock.powerUps = {};
    const int kinds = 2 + static_cast<int>(random() % 4), first = static_cast<int>(random() % 8);
    const auto kind = [first](int nth) { return 1 + (first + nth) % 8; };
    for (int nth = 0; nth < kinds; ++nth)
        stock.powerUps[kind(nth)] = 1;
    twin.account.post("/data/userprofiles/update", stock.toUpdateJson().dump());
    const Peer rival(duel.service, "hal");
    rival.upload(rival.turnAgainst(twin.account.id, "twin", /*nummoves=*/1));
    twin.relaunch();
    UserProfileDocument before = Duel::profileOf(twin);
    twin.openLoadout();
    ++tally.loadoutsOpenedAgain;
    if (random() % 2) {
        ++tally.loadoutsUnanswered;
        twin.network.setPolicy([](std::string_view request) {
            return request.find("userprofiles") == request.npos ? Fault::None : Fault::DropRequest;
        });
    }
    twin.enterMatch();
    twin.wait(1);
    twin.network.setPolicy({});
    if (random() % 2) {
        UserProfileDocument more = Duel::profileOf(twin);
        ++more.powerUps[kind(kinds)];
        ++before.powerUps[kind(kinds)];
        twin.account.post("/data/userprofiles/update", more.toUpdateJson().dump());
    }
    twin.relaunch();
    twin.openLoadout();
    twin.enterMatch();
    twin.waitUntil([&twin] { return twin.look(); }, "the first move");
    const auto carried = twin.position.player(PLAYER_TYPE::PLAYER_2).slots;
    twin.playTurn();
    twin.awaitSent();
    twin.leaveMatch();
    const UserProfileDocument after = Duel::profileOf(twin);
    bool paid = true;
    for (std::size_t slot = 0; slot < STOCK_KINDS.size(); ++slot)
        paid &= STOCK_KINDS[slot] == POWER_UP::NONE ||
                before.powerUps[slot] - after.powerUps[slot] == std::ranges::count(carried, STOCK_KINDS[slot]);
    EXPECT_TRUE(paid) << std::ranges::count_if(carried, [](POWER_UP held) { return held != POWER_UP::NONE; })
                      << " carried, stock " << stockOf(after) << " of " << stockOf(before);
    return !paid;
}

FaultyProxy::Policy spoilFirstProfileSave(Fault fault) {
    return [fault](std::string_view request) mutable {
        return request.find("userprofiles/update") == request.npos ? Fault::None : std::exchange(fault, Fault::None);
    };
}

void playThroughFaults(int seed, Tally& tally) try {
    SCOPED_TRACE("QUADRELLO_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const auto someDevice = [&random] {
        constexpr std::array RATES{12, 20, 24, 30, 45, 60};
        return Device::Options{random() % 2 ? FAST_TABLET.frame : SLOW_PHONE.frame, RATES[random() % RATES.size()],
                               static_cast<int>(random() % 1'000'000)};
    };
    Duel duel{someDevice(), someDevice()};
    Person twin(duel.service, random() % 2 ? "ann" : "bob", someDevice());
    duel.bob.challengeTheOnlyOtherPlayer();
    for (Person* person : {&duel.ann, &duel.bob}) {
        person->getsPushes = random() % 3 != 0;
        person->network.setPolicy(badNetwork(random(), tally));
    }
    // Whoever deletes the finished match may be killed as the service does.
    if (random() % 3 == 0)
        for (Person* person : {&duel.ann, &duel.bob})
            person->network.spoilNextWrite("matches/delete", Fault::Kill);
    duel.begin(duel.ann);
    playOn(duel, twin, random, tally);

    // The network heals only after the results have been counted, and perhaps not saved.
    for (Person* person : {&duel.ann, &duel.bob}) {
        person->wait(1);
        person->network.setPolicy({});
        person->network.spoilNextWrite("", Fault::None);
    }
    tally.kills += duel.kills;
    tally.staleWrites += duel.staleWrites;
    tally.refused += duel.refused;
    if (random() % 3 == 0)
        tally.mismatches += acceptRevengeBeforeItsResend(duel, tally);
    tally.mismatches += duel.settle();
    tally.mismatches += expectOneResult(duel);
    tally.mismatches += expectNoDebt(duel, twin);
    // On the coins of the match, before the coin packs of the stay away, so that the purchases may outrun them.
    buyOnEveryDevice(duel, twin, random, tally);
    tally.mismatches += stayAwayForHundredsOfChanges(duel, twin, random, tally);
    tally.mismatches += buyAnUnlockOnBothDevices(duel, twin, random, tally);
    tally.mismatches += carryTheLastPowerUp(duel, twin, random, tally);
    tally.mismatches += copyAndRestoreTheTwinsData(duel, twin, random, tally);
    tally.mismatches += startOnWhatThePreviousVersionKept(duel, twin, tally);
    tally.mismatches += takePacksBesideAnUnheardWin(duel, twin, random, tally);
    tally.mismatches += openTheLoadoutAgain(duel, twin, random, tally);
    tally.mismatches += comeBackWeeksAfterAnUnheardWin(duel, twin, random, tally);
    EXPECT_TRUE(duel.ann.shutDown());
    EXPECT_TRUE(duel.bob.shutDown());
} catch (const std::exception& failure) {
    ++tally.broken;
    ADD_FAILURE() << "QUADRELLO_SEED=" << seed << ": " << failure.what();
}

} // namespace

TEST(TwoDevices, PlayAWholeMatchByPushAndThenARevengeThatIsAbandoned) {
    Duel duel(FAST_TABLET, SLOW_PHONE);
    challengeAndBegin(duel);
    while (duel.playTurn()) {
    }
    EXPECT_GE(duel.powerUpsSpent(), 4);
    duel.settle(/*revenge=*/true);

    duel.begin(&duel.loser() == &duel.ann ? duel.bob : duel.ann);
    for (int turn = 0; turn < 5; ++turn)
        ASSERT_TRUE(duel.playTurn());
    duel.waiter().leaveMatch();
    duel.waiter().openMatch();
    duel.waiter().awaitSent();
    duel.abandon();
    duel.settle();
    EXPECT_EQ(duel.ann.account.search("/data/challenges").body, "[]");
}

TEST(TwoDevices, PlayAWholeMatchByPollingAloneWithBothComingAndGoing) {
    constexpr std::array MISHAPS{Mishap::None, Mishap::MoverLeaves, Mishap::WaiterLeaves, Mishap::WaiterIsAway,
                                 Mishap::None};
    Duel duel(SLOW_PHONE, FAST_TABLET);
    duel.ann.getsPushes = duel.bob.getsPushes = false;
    challengeAndBegin(duel);
    // The list's odd length gives each mishap to each player.
    for (std::size_t turn = 0; duel.playTurn(MISHAPS[turn % MISHAPS.size()]); ++turn)
        duel.waiter().wait(turn % 2 * 50); // past a poll that finds nothing
    duel.settle();
}

TEST(TwoDevices, APushBringsTheTurnAtOnce) {
    Duel duel(SLOW_PHONE, SLOW_PHONE);
    challengeAndBegin(duel);
    duel.playTurn();
    duel.bob.playTurn();
    duel.bob.awaitSent();
    duel.ann.wait(5);
    EXPECT_TRUE(duel.ann.isWaiting());
    EXPECT_EQ(duel.ann.deliver(), 1);
    duel.ann.wait(0.5);
    EXPECT_FALSE(duel.ann.isWaiting());
}

TEST(TwoDevices, ASecondPlayerCanAbandonAtOnceThoughRepliesAreLost) {
    Duel duel(FAST_TABLET, SLOW_PHONE);
    challengeAndBegin(duel);
    duel.playTurn();
    duel.ann.leaveMatch();
    // More lost replies than the game tries by itself, so that Bob is asked to send again.
    duel.bob.network.setPolicy(
        [lost = 0](std::string_view) mutable { return ++lost <= 7 ? Fault::DropReply : Fault::None; });
    duel.abandon();
    duel.settle();
}

TEST(TwoDevices, AResultCountsOnceWhateverBecomesOfTheProfileSave) {
    for (const Fault fault : {Fault::DropRequest, Fault::DropReply}) {
        Duel duel(SLOW_PHONE, {.frame = "320x480", .framesPerSecond = 20, .seed = 5});
        challengeAndBegin(duel);
        // Until Ann has enough points to win a coin, and Bob is to move.
        while (&duel.mover() == &duel.ann || duel.ann.position.player(PLAYER_TYPE::PLAYER_1).score < 100)
            ASSERT_TRUE(duel.playTurn());
        for (Person* person : {&duel.ann, &duel.bob})
            person->network.setPolicy(spoilFirstProfileSave(fault));
        duel.abandon();
        duel.bob.wait(1);
        duel.bob.relaunch();
        duel.settle();
    }
}

/// Both of Ann's devices hold a match when Bob abandons it, and each counts her win: the second with its save lost,
/// before it goes away for forty of the account's matches. Back, it counts nothing again.
TEST(TwoDevices, AWinThatBothDevicesCountedCountsOnceWhenOneComesBackAfterFortyMatches) {
    ServiceProcess service;
    const Peer bob(service, "bob");
    Person first(service, "ann", FAST_TABLET), second(service, "ann", SLOW_PHONE);
    MatchDocument abandoned = bob.turnAgainst(first.account.id, "ann");
    abandoned.idwon = first.account.id;
    abandoned.idlose = abandoned.abandon = bob.id;
    bob.upload(abandoned);
    const auto showTheWin = [](Person& device) {
        device.relaunch();
        device.openMatch();
        device.waitUntil([&device] { return device.hasResult(); }, "the win");
        device.wait(3);
        device.tapBottomBar(-1);
        device.waitForScreen("OnlineScene");
    };
    second.network.setPolicy([](std::string_view request) {
        const bool keeps =
            request.find("userprofiles/update") != request.npos || request.find("delete") != request.npos;
        return keeps ? Fault::DropRequest : Fault::None;
    });
    showTheWin(second);
    second.network.setPolicy([](std::string_view) { return Fault::DropRequest; }); // and away
    showTheWin(first);
    ASSERT_EQ(Duel::profileOf(first).win, 1);

    // What forty matches, each with its loadout, leave in the profile.
    UserProfileDocument later = Duel::profileOf(first);
    for (int match = 0; match < 40; ++match) {
        const std::string id = fmt::format("{:024x}", match);
        later.addCounted(id);
        later.addCounted("pu" + id);
        ++later.win;
    }
    ASSERT_EQ(first.account.post("/data/userprofiles/update", later.toUpdateJson().dump()).status, 200);

    second.network.setPolicy({});
    second.relaunch();
    second.wait(2);
    EXPECT_EQ(Duel::profileOf(second).win, 41);
}

/// QUADRELLO_SEED replays one match of these.
TEST(TwoDevices, AgreeThroughNetworkFaultsAndKills) {
    Tally tally;
    if (const char* seed = std::getenv("QUADRELLO_SEED"))
        return playThroughFaults(std::atoi(seed), tally);

    const int matches = isSoaking() ? 100 : 2;
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> started = 0;
    std::vector<std::jthread> tables;
    for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency() / 2, 1u); ++i)
        tables.emplace_back([&] {
            for (int seed; (seed = ++started) <= matches;)
                playThroughFaults(seed, tally);
        });
    tables.clear();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fmt::print(
        "{} matches ({} abandoned), {} turns, {} exits and kills ({} kills), {} visits by a second device and "
        "{} turns played on it, {} turns raced by both devices of an account ({} writes on an older copy, {} "
        "refused), {} purchases ({} undone), {} changes while a device was away, {} unlocks bought, {} "
        "loadouts on the last power-up, {} last turns sent again without a reply, {} revenges accepted before they "
        "were sent again, {} coin packs on copied and restored data, {} results kept by the previous version, {} coin "
        "packs "
        "beside an unheard last turn, {} days on the service's clock after one, {} loadouts opened again before their "
        "first move ({} of them after a Play that met no answer), {} of "
        "{} requests spoilt, {} mismatches, {} matches broken off, "
        "{:.0f} s\n",
        matches, tally.abandoned.load(), tally.turns.load(), tally.mishaps.load(), tally.kills.load(),
        tally.visits.load(), tally.standIns.load(), tally.races.load(), tally.staleWrites.load(), tally.refused.load(),
        tally.purchases.load(), tally.undone.load(), tally.changesWhileAway.load(), tally.unlocks.load(),
        tally.loadouts.load(), tally.resendsUnanswered.load(), tally.revenges.load(), tally.packsOnCopies.load(),
        tally.keptByPreviousVersion.load(), tally.packsBesideLastTurns.load(), tally.daysAway.load(),
        tally.loadoutsOpenedAgain.load(), tally.loadoutsUnanswered.load(), tally.spoilt.load(), tally.requests.load(),
        tally.mismatches.load(), tally.broken.load(), seconds);
}
