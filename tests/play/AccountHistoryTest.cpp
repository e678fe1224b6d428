// Every ordering of a few things that happen to an account's devices, each history on an account of its own: after
// each, every device comes back with a working network, and the account must hold each change once.

#include "play/AccountHistory.h"
#include "support/GameTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <span>

namespace {

using Kind = Event::Kind;

Event on(char device, Kind kind) {
    return {kind, device};
}

/// A failing history, with what it broke.
struct Failure {
    std::vector<Event> history;
    std::vector<std::string> faults;

    std::string text() const {
        std::string text = textOf(history);
        for (const std::string& fault : faults)
            text += "\n    " + fault;
        return text;
    }
};

/// Runs histories against one service, each on a new account.
class Explorer {
public:
    explicit Explorer(int devices) : devices(devices) {}

    /// Runs one history on a new account.
    std::vector<std::string> run(const std::vector<Event>& history) {
        ++count;
        return AccountHistory(service, count, devices).run(history);
    }

    /// Runs them all, and gives the failing ones, each cut down to the events that it still fails without.
    std::vector<Failure> explore(const std::vector<std::vector<Event>>& histories, std::size_t shrinkAtMost = 3) {
        std::vector<Failure> failures;
        for (const std::vector<Event>& history : histories) {
            if (std::vector<std::string> faults = run(history); !faults.empty())
                failures.push_back({history, std::move(faults)});
        }
        std::cout << fmt::format("{} histories of {} events ran, {} failed\n", histories.size(),
                                 histories.empty() ? 0 : histories.front().size(), failures.size());
        for (std::size_t i = 0; i < failures.size() && i < shrinkAtMost; ++i)
            shrink(failures[i]);
        std::ranges::sort(failures, {}, [](const Failure& failure) { return failure.history.size(); });
        return failures;
    }

    int count = 0;

private:
    void shrink(Failure& failure) {
        for (std::size_t i = 0; i < failure.history.size();) {
            std::vector<Event> shorter = failure.history;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
            std::vector<std::string> faults;
            if (canHappen(shorter, devices) && !(faults = run(shorter)).empty())
                failure = {std::move(shorter), std::move(faults)};
            else
                ++i;
        }
    }

    ServiceProcess service;
    int devices;
};

std::string report(const std::vector<Failure>& failures) {
    std::string text;
    for (std::size_t i = 0; i < failures.size() && i < 3; ++i)
        text += failures[i].text() + '\n';
    return text;
}

/// The things that a set of histories is made of, in every order that can happen.
struct Ingredients {
    const char* name;
    int devices;
    std::vector<Event> events;
    /// Added when soaking.
    std::vector<Event> more{};
};

void PrintTo(const Ingredients& ingredients, std::ostream* out) {
    *out << ingredients.name;
}

std::string nameOf(const testing::TestParamInfo<Ingredients>& info) {
    return info.param.name;
}

class Orderings : public testing::TestWithParam<Ingredients> {};

TEST_P(Orderings, EachChangeCountsOnceWhateverTheOrder) {
    const Ingredients& ingredients = GetParam();
    std::vector<Event> events = ingredients.events;
    if (isSoaking())
        events.insert(events.end(), ingredients.more.begin(), ingredients.more.end());
    Explorer explorer(ingredients.devices);
    const std::vector<Failure> failures = explorer.explore(orderingsOf(events, ingredients.devices));
    EXPECT_EQ(failures.size(), 0u) << report(failures);
}

INSTANTIATE_TEST_SUITE_P(
    Account, Orderings,
    testing::Values(Ingredients{"PurchasesOnTwoDevicesWithALostReplyAndAKill",
                                2,
                                {on('A', Kind::PowerUp), on('A', Kind::SendLost), on('B', Kind::World),
                                 on('B', Kind::Send), on('A', Kind::Kill)},
                                {on('B', Kind::PowerUp)}},
                    Ingredients{"LoadoutsAndResultsWithLostRepliesAndAKill",
                                2,
                                {on('A', Kind::Loadout), on('A', Kind::SendLost), on('B', Kind::Result),
                                 on('B', Kind::SendLost), on('A', Kind::Kill)},
                                {on('B', Kind::Loadout)}},
                    Ingredients{"CoinPacksAndResultsAsDaysPass",
                                2,
                                {on('A', Kind::Result), on('A', Kind::SendLost), Event{Kind::DaysPass},
                                 on('B', Kind::CoinPack), on('B', Kind::Kill)},
                                {on('A', Kind::CoinPack)}}),
    nameOf);

// The histories in which counting once used to fail: a copied or restored data directory carried the device's name and
// a number that the account had seen, a change kept beside a provisional result was numbered below it, and a stored
// last turn on a deleted match was refused once the service had forgotten its receipt, days later.
INSTANTIATE_TEST_SUITE_P(
    CountedOnce, Orderings,
    testing::Values(Ingredients{"ChangesOnACopiedDirectory",
                                2,
                                {on('A', Kind::CoinPack), on('A', Kind::Copy), on('C', Kind::PowerUp),
                                 on('A', Kind::Result), on('C', Kind::Send)},
                                {on('C', Kind::World)}},
                    Ingredients{"ChangesBesideAProvisionalResult",
                                2,
                                {on('A', Kind::LastTurn), on('A', Kind::CoinPack), on('B', Kind::PowerUp),
                                 on('A', Kind::Send), Event{Kind::DaysPass}},
                                {on('A', Kind::Kill)}},
                    Ingredients{"ChangesAroundARestoredDirectory",
                                1,
                                {on('A', Kind::CoinPack), on('A', Kind::Backup), on('A', Kind::CoinPack),
                                 on('A', Kind::Send), on('A', Kind::Restore), on('A', Kind::PowerUp)},
                                {on('A', Kind::Send)}}),
    nameOf);

/// Histories drawn at random, with `devices` from the start and those that copies make.
std::vector<std::vector<Event>> sampled(std::span<const Kind> kinds, int devices, int count, int length) {
    std::mt19937 generator(static_cast<unsigned>(length));
    std::vector<std::vector<Event>> histories;
    while (std::ssize(histories) < count) {
        std::vector<Event> history;
        int existing = devices;
        while (std::ssize(history) < length) {
            const Kind kind = kinds[generator() % kinds.size()];
            const char device = static_cast<char>('A' + generator() % static_cast<unsigned>(existing));
            history.push_back({kind, kind == Kind::DaysPass ? 'A' : device});
            if (!canHappen(history, devices) || (kind == Kind::Copy && existing > devices))
                history.pop_back(); // one copy at most
            else
                existing += kind == Kind::Copy ? 1 : 0;
        }
        histories.push_back(std::move(history));
    }
    return histories;
}

constexpr Kind WITHOUT_COPIES_OR_LAST_TURNS[]{Kind::CoinPack, Kind::PowerUp, Kind::World,    Kind::Loadout,
                                              Kind::Result,   Kind::Send,    Kind::SendLost, Kind::SendUnheard,
                                              Kind::Kill,     Kind::DaysPass};
constexpr Kind ALL_KINDS[]{Kind::CoinPack, Kind::PowerUp, Kind::World,    Kind::Loadout,     Kind::Result,
                           Kind::LastTurn, Kind::Send,    Kind::SendLost, Kind::SendUnheard, Kind::Kill,
                           Kind::Copy,     Kind::Backup,  Kind::Restore,  Kind::DaysPass};

void expectSampledHistoriesToHold(std::span<const Kind> kinds) {
    constexpr int DEVICES = 3;
    const auto [count, length] = isSoaking() ? std::pair{500, 12} : std::pair{40, 8};
    Explorer explorer(DEVICES);
    const std::vector<Failure> failures = explorer.explore(sampled(kinds, DEVICES, count, length));
    EXPECT_EQ(failures.size(), 0u) << report(failures);
}

TEST(Account, LongerHistoriesOverThreeDevicesCountEachChangeOnce) {
    expectSampledHistoriesToHold(WITHOUT_COPIES_OR_LAST_TURNS);
}

TEST(Account, LongerHistoriesWithCopiesAndLastTurnsCountEachChangeOnce) {
    expectSampledHistoriesToHold(ALL_KINDS);
}

/// A failing history that the explorer found, cut down to what it needs.
struct Named {
    const char* name;
    int devices;
    std::vector<Event> history;
};

void PrintTo(const Named& named, std::ostream* out) {
    *out << textOf(named.history);
}

class History : public testing::TestWithParam<Named> {};

TEST_P(History, CountsEachChangeOnce) {
    Explorer explorer(GetParam().devices);
    EXPECT_THAT(explorer.run(GetParam().history), testing::IsEmpty()) << textOf(GetParam().history);
}

// Each failed before a run of the game named its changes.
INSTANTIATE_TEST_SUITE_P(
    Found, History,
    testing::Values(
        // The copy numbers its coin pack as the original numbered its result: the pack counts as held.
        Named{"APackOnACopyAfterAResultOnTheOriginal",
              2,
              {on('B', Kind::World), on('B', Kind::Copy), on('B', Kind::Result), on('C', Kind::CoinPack)}},
        // The same with a purchase against a loadout, and a world against a bomb.
        Named{"ABombOnACopyAfterALoadoutOnTheOriginal",
              2,
              {on('A', Kind::Result), on('A', Kind::Copy), on('C', Kind::PowerUp), on('A', Kind::Loadout)}},
        Named{"AWorldOnACopyAfterABombOnTheOriginal",
              2,
              {on('B', Kind::PowerUp), on('B', Kind::Copy), on('C', Kind::World), on('B', Kind::Loadout)}},
        // Restored behind the number that the account holds for the device, which takes the next purchase as held.
        // (A coin pack in its place is added back by the wallet, which remembers the coins that it credited.)
        Named{"ABombBoughtAfterARestore",
              1,
              {on('A', Kind::CoinPack), on('A', Kind::Backup), on('A', Kind::CoinPack), on('A', Kind::Send),
               on('A', Kind::Restore), on('A', Kind::PowerUp)}},
        // The provisional result, counted, takes the next number after the change kept beside it, which then counts
        // as held: a pack is lost, and a loadout carries a power-up that the account never spends.
        Named{"APackKeptBesideAProvisionalResult", 1, {on('A', Kind::LastTurn), on('A', Kind::CoinPack)}},
        Named{"ALoadoutPlayedBesideAProvisionalResult", 1, {on('A', Kind::LastTurn), on('A', Kind::Loadout)}},
        // The resend of a stored last turn on a match that its opponent has deleted is known by its receipt, which
        // the service forgets after two idle days: the resend is then refused, and the result forgotten.
        Named{"AStoredLastTurnAfterDaysAway", 1, {on('A', Kind::LastTurn), Event{Kind::DaysPass}}}),
    [](const testing::TestParamInfo<Named>& info) { return std::string(info.param.name); });

} // namespace
