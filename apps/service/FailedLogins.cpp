#include "FailedLogins.h"

#include "Refusal.h"

#include <algorithm>

namespace service {
namespace {

/// E-mail addresses are one account whatever their case.
std::string keyOf(const std::string& email) {
    std::string key = email;
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

} // namespace

void FailedLogins::check(const std::string& email, const std::string& address) {
    const bool shut = byAccount.isShut(keyOf(email)) || byAddress.isShut(address);
    require(!shut, Status::TooMany, "too many wrong passwords: try again in a few minutes");
}

void FailedLogins::note(const std::string& email, const std::string& address, bool accountExists) {
    if (accountExists)
        byAccount.add(keyOf(email));
    byAddress.add(address);
}

} // namespace service
