#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace service {

/// Counts what each key does for a while, such as the wrong passwords sent from an address, and shuts a key out once
/// it has done so too often. It keeps a bounded number of keys: when full, it forgets the keys whose while has passed,
/// then the oldest of those that are not shut out, so that a key stays shut however many others are counted.
class Tally {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr size_t maxKeys = 100'000;

    Tally(int limit, Clock::duration window) : limit(limit), window(window) {}

    bool isShut(const std::string& key);
    void add(const std::string& key);

private:
    struct Count {
        int times = 0;
        Clock::time_point since;
    };

    bool isShut(const Count& count, Clock::time_point now) const;
    void makeRoom(Clock::time_point now);

    const int limit;
    const Clock::duration window;
    std::mutex guard;
    std::unordered_map<std::string, Count> counts;
};

} // namespace service
