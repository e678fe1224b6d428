#pragma once

#include "Tally.h"

namespace service {

/// Wrong passwords, counted for a while by the account they were tried on and by the address they came from. A login
/// is refused before its password is hashed while either has failed too often, so guessing costs the service little.
class FailedLogins {
public:
    static constexpr int perAccount = 10, perAddress = 30;
    static constexpr Tally::Clock::duration window = std::chrono::minutes(10);

    /// Throws a Refusal while the account or the address is shut out.
    void check(const std::string& email, const std::string& address);
    /// Only an account that exists is counted, so that made-up addresses fill no table.
    void note(const std::string& email, const std::string& address, bool accountExists);

private:
    Tally byAccount{perAccount, window}, byAddress{perAddress, window};
};

} // namespace service
