#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace service {

/// Wrong passwords, counted for a while by the account they were tried on and by the address they came from. A login
/// is refused before its password is hashed while either has failed too often, so guessing costs the service little.
class FailedLogins {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int perAccount = 10, perAddress = 30;
    static constexpr Clock::duration window = std::chrono::minutes(10);

    /// Throws a Refusal while the account or the address is shut out.
    void check(const std::string& email, const std::string& address);
    void note(const std::string& email, const std::string& address);

private:
    struct Tally {
        int failures = 0;
        Clock::time_point since;
    };
    using Tallies = std::unordered_map<std::string, Tally>;

    static bool exceeds(Tallies& tallies, const std::string& key, int limit, Clock::time_point now);
    static void add(Tallies& tallies, const std::string& key, Clock::time_point now);

    std::mutex guard;
    Tallies byAccount, byAddress;
};

} // namespace service
