#include "FailedLogins.h"

#include "Refusal.h"

#include <algorithm>

namespace service {
namespace {

constexpr size_t maxTallies = 100'000;

/// E-mail addresses are one account whatever their case.
std::string keyOf(const std::string& email) {
    std::string key = email;
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

} // namespace

void FailedLogins::check(const std::string& email, const std::string& address) {
    const std::scoped_lock lock(guard);
    const Clock::time_point now = Clock::now();
    const bool shut = exceeds(byAccount, keyOf(email), perAccount, now) || exceeds(byAddress, address, perAddress, now);
    require(!shut, Status::TooMany, "too many wrong passwords: try again in a few minutes");
}

void FailedLogins::note(const std::string& email, const std::string& address) {
    const std::scoped_lock lock(guard);
    const Clock::time_point now = Clock::now();
    add(byAccount, keyOf(email), now);
    add(byAddress, address, now);
}

bool FailedLogins::exceeds(Tallies& tallies, const std::string& key, int limit, Clock::time_point now) {
    const auto found = tallies.find(key);
    return found != tallies.end() && found->second.since + window > now && found->second.failures >= limit;
}

void FailedLogins::add(Tallies& tallies, const std::string& key, Clock::time_point now) {
    if (tallies.size() >= maxTallies)
        std::erase_if(tallies, [&](const auto& entry) { return entry.second.since + window <= now; });
    if (tallies.size() >= maxTallies)
        tallies.clear(); // a flood of fresh names and addresses; better that than unbounded memory
    Tally& tally = tallies[key];
    if (tally.since + window <= now)
        tally = {0, now};
    ++tally.failures;
}

} // namespace service
