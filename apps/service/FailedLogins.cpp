#include "FailedLogins.h"

#include "Refusal.h"

#include <algorithm>

namespace service {

std::string FailedLogins::keyOf(const std::string& email) {
    std::string key = email;
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

void FailedLogins::check(const std::string& email, const std::string& address, bool known) {
    const bool shut = (known ? byKnownAddress.isShut(keyOf(email, address)) : byAccount.isShut(keyOf(email))) ||
                      byAddress.isShut(address);
    require(!shut, Status::TooMany, "too many wrong passwords: try again in a few minutes");
}

void FailedLogins::note(const std::string& email, const std::string& address, bool accountExists, bool known) {
    if (known)
        byKnownAddress.add(keyOf(email, address));
    if (accountExists)
        byAccount.add(keyOf(email));
    byAddress.add(address);
}

void FailedLogins::countCreation(const std::string& address) {
    require(!byAddress.isShut(address), Status::TooMany,
            "too many new accounts or wrong passwords from this address: try again later");
    byAddress.add(address);
}

} // namespace service
