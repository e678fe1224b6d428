#pragma once

#include "Database.h"
#include "FailedLogins.h"
#include "Json.h"
#include "RecentlyUsed.h"
#include "Room.h"
#include "Search.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace service {

/// Accounts and their sessions. An account is shown as {"_id", "profile"}; its credentials never leave.
class Accounts {
public:
    /// A Facebook token can't be verified here, so such logins pass only with `trustFacebook`, which is for tests.
    Accounts(Database& database, Room& room, bool trustFacebook)
        : database(database), room(room), trustFacebook(trustFacebook) {}

    /// Runs its own transactions, so that hashing the password holds up no other request. New accounts are counted by
    /// the client's `address`.
    JsonObject create(const JsonObject& user, const std::string& address);
    JsonObject get(const std::string& account);
    JsonObject updateProfile(const std::string& account, const JsonObject& profile, bool merge);
    static Scope scope();

    /// What a login sends: "email", "facebook" or "session_token", a name and a secret, the last empty for the others.
    struct Authorization {
        std::string kind, name, secret;
    };
    /// Takes the base64 of "kind|name|secret".
    static Authorization authorizationOf(const std::string& base64);

    /// Returns a session token, which keeps the zone that the login's clock offset shows. Runs its own transactions,
    /// as `create` does; `address` is the client's, by which failures are counted too. `signature` tells a login by
    /// session token that has been seen before.
    std::string login(const Authorization& authorization, const std::string& address, std::chrono::seconds clockOffset,
                      const std::string& signature);
    void logout(const std::string& token);

    /// Whose share of the service a request takes: the account of a session token that has been seen, or the name
    /// that a login by password gives. Empty for anyone else. Reads no database, so that it never waits.
    std::string shareOf(const std::string& token) const;
    std::string shareOf(const Authorization& login) const;

    /// The account of a session; refuses an unknown token, and a signed request that its device's clock dates far
    /// from now.
    std::string accountOf(const std::string& token, std::optional<std::chrono::seconds> clockOffset = std::nullopt);

private:
    void addMailAccount(const JsonObject& account, const JsonObject& credentials, const std::string& address);
    void addFacebookAccount(const JsonObject& account, const JsonObject& credentials, const std::string& address);
    /// Refuses a new account beyond the service's bound, or beyond what one address may make for a while.
    void countCreation(const std::string& address);
    std::optional<std::string> verifyMail(const std::string& email, const std::string& password,
                                          const std::string& address);
    std::optional<std::string> verifyFacebook(const std::string& facebookId);
    void keepZone(const std::string& token, std::chrono::seconds clockOffset);
    void moveZone(const std::string& token, std::chrono::seconds clockOffset, const std::string& signature);
    void keepAddress(const std::string& account, const std::string& address);
    void remember(const std::string& token, const std::string& account);

    /// A player logs in on a few devices; a device beyond the newest of these logs in again.
    static constexpr int64_t sessionsPerAccount = 64;
    /// The token logins that tell one sent again: a device sends its login a few times at the most.
    static constexpr int64_t loginsPerSession = 8;

    void startSession(const std::string& token, const std::string& account, std::chrono::seconds clockOffset);
    void endSession(const std::string& tokenHash);

    Database& database;
    Room& room;
    bool trustFacebook;
    FailedLogins failedLogins;
    mutable std::mutex tokensGuard;
    /// The accounts of the session tokens seen lately, as many as a table of keys holds.
    RecentlyUsed<std::string, std::string> accountsOfTokens{Tally::maxKeys};
};

} // namespace service
