#include "Tally.h"

#include <algorithm>
#include <vector>

namespace service {

bool Tally::isShut(const std::string& key) {
    const std::scoped_lock lock(guard);
    const auto found = counts.find(key);
    return found != counts.end() && isShut(found->second, Clock::now());
}

void Tally::add(const std::string& key) {
    const std::scoped_lock lock(guard);
    const Clock::time_point now = Clock::now();
    if (counts.size() >= maxKeys && !counts.contains(key))
        makeRoom(now);
    Count& count = counts[key];
    if (count.since + window <= now)
        count = {0, now};
    ++count.times;
}

bool Tally::isShut(const Count& count, Clock::time_point now) const {
    return count.since + window > now && count.times >= limit;
}

/// Forgets a tenth of the keys at once, so that a flood of new keys costs a look at every key only now and then.
void Tally::makeRoom(Clock::time_point now) {
    std::erase_if(counts, [&](const auto& entry) { return entry.second.since + window <= now; });
    if (counts.size() < maxKeys * 9 / 10)
        return;
    std::vector<Clock::time_point> open;
    for (const auto& [key, count] : counts)
        if (!isShut(count, now))
            open.push_back(count.since);
    const size_t forgotten = std::min(open.size(), maxKeys / 10);
    if (forgotten == 0)
        return; // every key is shut out, and stays so until its while has passed
    std::ranges::nth_element(open, open.begin() + (forgotten - 1));
    const Clock::time_point newestForgotten = open[forgotten - 1];
    std::erase_if(
        counts, [&](const auto& entry) { return !isShut(entry.second, now) && entry.second.since <= newestForgotten; });
}

} // namespace service
