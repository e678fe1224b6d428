#include "play/Duel.h"
#include "support/GameTest.h"

#include <fmt/format.h>

#include <atomic>
#include <thread>

namespace {

const Device::Options FAST_TABLET{.frame = "768x1024", .framesPerSecond = 60, .seed = 11};
const Device::Options SLOW_PHONE{.frame = "320x480", .framesPerSecond = 17, .seed = 22};

void challengeAndBegin(Duel& duel) {
    duel.bob.challengeTheOnlyOtherPlayer();
    duel.begin(duel.ann);
}

struct Tally {
    std::atomic<int> turns, abandoned, mishaps, requests, spoilt;
};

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

void playOn(Duel& duel, std::mt19937& random, Tally& tally) {
    for (bool goesOn = true; goesOn;) {
        const Mishap mishap = random() % 3 == 0 ? Mishap(random() % MISHAP_COUNT) : Mishap::None;
        ++tally.turns;
        tally.mishaps += mishap != Mishap::None;
        goesOn = duel.playTurn(mishap);
        if (goesOn && random() % 100 == 0) {
            ++tally.abandoned;
            return duel.abandon();
        }
    }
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
    duel.bob.challengeTheOnlyOtherPlayer();
    for (Person* person : {&duel.ann, &duel.bob}) {
        person->getsPushes = random() % 3 != 0;
        person->network.setPolicy(badNetwork(random(), tally));
    }
    duel.begin(duel.ann);
    playOn(duel, random, tally);

    // The network heals only after the results have been counted, and perhaps not saved.
    for (Person* person : {&duel.ann, &duel.bob}) {
        person->wait(1);
        person->network.setPolicy({});
    }
    duel.settle();
    EXPECT_TRUE(duel.ann.shutDown());
    EXPECT_TRUE(duel.bob.shutDown());
} catch (const std::exception& failure) {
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

/// QUADRELLO_SEED replays one match of these.
TEST(TwoDevices, AgreeThroughNetworkFaultsAndKills) {
    Tally tally;
    if (const char* seed = std::getenv("QUADRELLO_SEED"))
        return playThroughFaults(std::atoi(seed), tally);

    const int matches = isSoaking() ? 100 : 2;
    std::atomic<int> started = 0;
    std::vector<std::jthread> tables;
    for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency() / 2, 1u); ++i)
        tables.emplace_back([&] {
            for (int seed; (seed = ++started) <= matches;)
                playThroughFaults(seed, tally);
        });
    tables.clear();
    fmt::print("{} matches ({} abandoned), {} turns, {} exits and kills, {} of {} requests spoilt\n", matches,
               tally.abandoned.load(), tally.turns.load(), tally.mishaps.load(), tally.spoilt.load(),
               tally.requests.load());
}
