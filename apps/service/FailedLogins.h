#pragma once

#include "Tally.h"

namespace service {

/// Wrong passwords and new accounts, each counted apart for a while. An account on which too many wrong passwords were
/// tried is shut to the addresses that it has never logged in from, and so is an address that has sent too many of
/// them; while each address that the account has logged in from is shut only by the account's own failures there, so
/// that strangers, or others behind the same address, can't keep the owner out, and guessing stays bounded for the
/// account as a whole. An address that has made too many accounts makes no more for a while. A login is refused
/// before its password is hashed while it is shut, so guessing costs the service little.
class FailedLogins {
public:
    static constexpr int perAccount = 10, perAddress = 30;
    static constexpr Tally::Clock::duration window = std::chrono::minutes(10);

    /// E-mail addresses are one account whatever their case.
    static std::string keyOf(const std::string& email);

    /// Throws a Refusal while the account or the address is shut out. `known` tells an address that the account has
    /// logged in from.
    void check(const std::string& email, const std::string& address, bool known);
    /// Only an account that exists is counted, so that made-up addresses fill no table.
    void note(const std::string& email, const std::string& address, bool accountExists, bool known);
    /// Refuses a new account from an address that has made too many, and counts it.
    void countCreation(const std::string& address);

private:
    static std::string keyOf(const std::string& email, const std::string& address) {
        return keyOf(email) + '|' + address;
    }

    Tally byAccount{perAccount, window}, byKnownAddress{perAccount, window}, byAddress{perAddress, window},
        creations{perAddress, window};
};

} // namespace service
