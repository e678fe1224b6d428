// Every ordering of a few things that happen to an account's devices, each history on an account of its own: after
// each, every device comes back with a working network, and the account must hold each change once.

#include "play/AccountHistory.h"
#include "support/GameTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <random>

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

    std::vector<std::string> run(const std::vector<Event>& history) {
        ++count;
        // The service bounds the accounts made from one address.
        const std::string from = fmt::format("127.0.{}.{}", count / 250, count % 250 + 1);
        return AccountHistory(service, fmt::format("h{}", count), from, devices).run(history);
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
            if (!orderingsOf(shorter, devices).empty() && isPossible(shorter) && !(faults = run(shorter)).empty())
                failure = {std::move(shorter), std::move(faults)};
            else
                ++i;
        }
    }
    bool isPossible(const std::vector<Event>& history) const {
        const std::vector<std::vector<Event>> orderings = orderingsOf(history, devices);
        return std::ranges::find(orderings, history) != orderings.end();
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

class Orderings : public testing::TestWithParam<Ingredients> {};

TEST_P(Orderings, EachChangeCountsOnceWhateverTheOrder) {
    const Ingredients& ingredients = GetParam();
    std::vector<Event> events = ingredients.events;
    if (isSoaking())
        events.insert(events.end(), ingredients.more.begin(), ingredients.more.end());
    Explorer explorer(ingredients.devices);
    const std::vector<Failure> failures = explorer.explore(orderingsOf(events, ingredients.devices));
    EXPECT_THAT(failures, testing::IsEmpty()) << report(failures);
}

std::string nameOf(const testing::TestParamInfo<Ingredients>& info) {
    return info.param.name;
}

// Each of these holds today.
INSTANTIATE_TEST_SUITE_P(
    Account, Orderings,
    testing::Values(Ingredients{"PurchasesOnTwoDevicesWithALostReplyAndAKill",
                                2,
                                {on('A', Kind::PowerUp), on('A', Kind::SendLost), on('B', Kind::World),
                                 on('B', Kind::Send), on('A', Kind::Kill)},
                                {on('B', Kind::PowerUp), on('A', Kind::World)}},
                    Ingredients{"ALoadoutAndAResultWithLostRepliesAndAKill",
                                2,
                                {on('A', Kind::Loadout), on('A', Kind::SendLost), on('B', Kind::Result),
                                 on('B', Kind::SendLost), on('A', Kind::Kill)},
                                {on('B', Kind::Loadout), on('A', Kind::Result)}},
                    Ingredients{"CoinPacksAndResultsAsDaysPass",
                                2,
                                {on('A', Kind::Result), on('A', Kind::SendLost), Event{Kind::DaysPass},
                                 on('B', Kind::CoinPack), on('B', Kind::Kill)},
                                {on('A', Kind::CoinPack), on('B', Kind::Send)}}),
    nameOf);

} // namespace
