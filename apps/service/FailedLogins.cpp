/*
 * Failed logins are tallied by note and only read by check, so a failure counts only once note is
 * called.
 */
#include "FailedLogins.h"

#include "Refusal.h"

#include <algorithm>

namespace service {

std::string FailedLogins::keyOf(const std::string& email) {
    std::string key = email;
    // The unsigned char matters: std::tolower is undefined for the negative values that non-ASCII
    // bytes can have as char.
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

void FailedLogins::check(const std::string& email, const std::string& address, bool known) {
    constexpr const char* later = ": try again in a few minutes";
    if (known) {
        require(!byKnownAddress.isShut(keyOf(email, address)), Status::TooMany,
                std::string("too many wrong passwords for this account from this address") + later);
        // Returning here leaves byAccount and byAddress unread, so neither can shut out a known
        // address.
        return;
    }
    require(!byAccount.isShut(keyOf(email)), Status::TooMany,
            std::string("too many wrong passwords for this account") + later);
    require(!byAddress.isShut(address), Status::TooMany,
            std::string("too many wrong passwords from this address") + later);
}

void FailedLogins::note(const std::string& email, const std::string& address, bool accountExists, bool known) {
    if (known)
        byKnownAddress.add(keyOf(email, address));
    // Failures from known addresses count here too, and bring the account closer to being shut to
    // unknown ones.
    if (accountExists)
        byAccount.add(keyOf(email));
    byAddress.add(address);
}

void FailedLogins::countCreation(const std::string& address) {
    require(!creations.isShut(address), Status::TooMany, "too many new accounts from this address: try again later");
    // A refused attempt throws before this and adds nothing.
    creations.add(address);
}

} // namespace service
