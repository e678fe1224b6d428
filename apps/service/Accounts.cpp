/*
 * Makes accounts, logs devices in and out, and finds the account behind a session token. A login
 * goes either from a name and password to a new token, or from a known token back to the same one;
 * later requests present that token to `accountOf`. The database knows a token only by its
 * SHA-256, while `accountsOfTokens` maps tokens to accounts in memory for `shareOf`, guarded by
 * `tokensGuard`. `create` and `login` open their own transactions; `get`, `updateProfile`,
 * `logout` and `accountOf` open none and count on the caller for one.
 */
#include "Accounts.h"

#include "Crypto.h"
#include "DeviceClock.h"
#include "Names.h"
#include "Refusal.h"

namespace service {
namespace {

constexpr size_t maxCredentialBytes = 254, maxAccountBytes = 4096;
/// A player's devices at home, at work and on the way.
constexpr int64_t maxLoginAddresses = 8;
constexpr const char* facebookRefused = "Facebook logins can't be verified by this service";

/// Splits at the first bar only, because a password may hold more of them.
std::pair<std::string, std::string> splitAtBar(const std::string& text) {
    // Without a bar, `substr(0, npos)` takes the whole text as the first part and the second is
    // empty.
    const size_t bar = text.find('|');
    return {text.substr(0, bar), bar == text.npos ? "" : text.substr(bar + 1)};
}

std::string credential(const JsonObject& credentials, const std::string& name) {
    std::string value = credentials.text(name);
    require(!value.empty() && value.size() <= maxCredentialBytes, Status::BadRequest, name + " is missing or too long");
    return value;
}

// A login arrives as "kind|name|secret", so an account named "a|b" could never be matched: the
// name would be read as "a" and the rest as part of the secret.
std::string loginName(const JsonObject& credentials, const std::string& name) {
    std::string value = credential(credentials, name);
    require(value.find('|') == value.npos, Status::BadRequest, name + " must not contain |");
    return value;
}

// Both `create` and `updateProfile` build the stored body here, so the same bounds hold for each.
// The size is that of the whole JSON, id included, not of the profile alone.
JsonObject accountDocument(const std::string& id, const JsonObject& profile) {
    // Other players' challenges carry the name, and they are bounded by what the game writes.
    requirePlayerName(profile, "name");
    JsonObject account{{"_id", id}};
    account.setObject("profile", profile);
    require(account.json().size() <= maxAccountBytes, Status::TooLarge, "the profile is too large");
    return account;
}

} // namespace

// The profile is checked before the credentials are read, so a bad one costs no hash and isn't
// counted against the address. A non-empty "fb_uid" decides the kind of account, and any e-mail
// sent beside it is ignored.
JsonObject Accounts::create(const JsonObject& user, const std::string& address) {
    JsonObject account = accountDocument(crypto::newId(), user.object("profile"));
    const JsonObject credentials = user.object("credentials");
    if (credentials.text("fb_uid").empty())
        addMailAccount(account, credentials, address);
    else
        addFacebookAccount(account, credentials, address);
    return account;
}

void Accounts::countCreation(const std::string& address) {
    database.transact([&] {
        room.requireForAccount(address);
        // `transact` passes on the string that its function returns, so steps with nothing to tell
        // return an empty one.
        return std::string();
    });
    failedLogins.countCreation(address);
}

void Accounts::addMailAccount(const JsonObject& account, const JsonObject& credentials, const std::string& address) {
    const std::string email = loginName(credentials, "email"), password = credential(credentials, "password");
    // The game answers every failed login with a create, so a mistyped password ends up here, and is best refused
    // before it is hashed or counted.
    const auto requireNew = [&] {
        // Runs twice: once to refuse early, and once beside the insert, where it counts.
        require(!database.first("SELECT 1 FROM accounts WHERE email = ?", {email}), Status::Conflict,
                "this e-mail has an account already");
        return std::string();
    };
    database.transact(requireNew);
    countCreation(address);
    const std::string hash = crypto::hashPassword(password);
    database.transact([&] {
        // Another request may have taken the e-mail during the hashing, when no transaction was
        // open, so the earlier answer no longer holds.
        requireNew();
        room.requireForAccount(address); // again, since others may have been made while this one was hashed
        database.run("INSERT INTO accounts (id, body, email, password_hash, address) VALUES (?, ?, ?, ?, ?)",
                     {account.text("_id"), account.json(), email, hash, address});
        return std::string();
    });
}

void Accounts::addFacebookAccount(const JsonObject& account, const JsonObject& credentials,
                                  const std::string& address) {
    const std::string facebookId = loginName(credentials, "fb_uid");
    // Comes before `countCreation`, so that a refused login of this kind uses up nothing of what
    // the address may create. It also answers Forbidden, where `verifyFacebook` would say
    // Unauthorized.
    require(trustFacebook, Status::Forbidden, facebookRefused);
    countCreation(address);
    database.transact([&] {
        require(!verifyFacebook(facebookId), Status::Conflict, "this Facebook user has an account already");
        room.requireForAccount(address);
        database.run("INSERT INTO accounts (id, body, facebook_id, address) VALUES (?, ?, ?, ?)",
                     {account.text("_id"), account.json(), facebookId, address});
        return std::string();
    });
}

// The id must be one that `accountOf` has given or that is otherwise known to exist: `value()`
// throws if there is no such row.
JsonObject Accounts::get(const std::string& account) {
    return JsonObject::parse(database.first("SELECT body FROM accounts WHERE id = ?", {account}).value());
}

// With `merge`, the sent members are laid over the stored profile; without it they replace the
// profile altogether. The checks see the result, so a merging update may leave out the name.
// Reading and writing are separate statements, which the caller's transaction holds together.
JsonObject Accounts::updateProfile(const std::string& account, const JsonObject& profile, bool merge) {
    JsonObject revised = merge ? get(account).object("profile") : JsonObject();
    revised.merge(profile);
    JsonObject document = accountDocument(account, revised);
    database.run("UPDATE accounts SET body = ? WHERE id = ?", {document.json(), account});
    return document;
}

// Pairs the names used in queries with SQL expressions, and TRUE leaves no account out. SQLite
// uses an index on an expression only if the query spells it alike, so the `json_extract` text has
// to change together with its index.
Scope Accounts::scope() {
    return {"accounts",
            "TRUE",
            {},
            {{"_id", "id"},
             {"credentials.fb_uid", "facebook_id"},
             {"profile.name", "json_extract(body, '$.profile.name')"}}}; // the expression of the index
}

// "email|ann|p|q" is first split into "email" and "ann|p|q", then into "ann" and "p|q", so the
// password keeps its bar. "session_token|abc" leaves the secret empty.
Accounts::Authorization Accounts::authorizationOf(const std::string& base64) {
    const std::optional<std::string> decoded = crypto::decodeBase64(base64);
    require(decoded.has_value(), Status::BadRequest, "the authorization is not base64");
    auto [kind, fields] = splitAtBar(*decoded);
    auto [name, secret] = splitAtBar(fields);
    return {std::move(kind), std::move(name), std::move(secret)};
}

std::string Accounts::login(const Authorization& authorization, const std::string& address,
                            std::chrono::seconds clockOffset, const std::string& signature) {
    const auto& [kind, name, secret] = authorization;
    if (kind == "session_token") {
        // The token stays the same, so that a lost reply can't lock the device out. The device may have changed its
        // zone since, as at the end of summer time.
        database.transact([&] {
            // Called without the clock offset, because a login may show a new zone; `moveZone`
            // judges that instead. An unknown token is refused here, before anything is written.
            std::string account = accountOf(name);
            moveZone(name, clockOffset, signature);
            keepAddress(account, address);
            return account;
        });
        return name;
    }

    std::optional<std::string> account;
    if (kind == "email")
        account = verifyMail(name, secret, address);
    else if (kind == "facebook")
        account = database.transact([&] { return verifyFacebook(name).value_or(""); });
    // An unknown kind leaves `account` unset, a failed mail login gives nothing, and an unknown
    // Facebook user gives the empty string that passes through `transact`. All three get the same
    // answer.
    require(account.has_value() && !account->empty(), Status::Unauthorized, "wrong credentials");

    std::string token = crypto::newToken();
    database.transact([&] {
        startSession(token, *account, clockOffset);
        keepAddress(*account, address);
        return std::string();
    });
    // Only after the transaction, so that a session that couldn't be stored isn't remembered.
    remember(token, *account);
    return token;
}

void Accounts::startSession(const std::string& token, const std::string& account, std::chrono::seconds clockOffset) {
    database.run("INSERT INTO sessions VALUES (?, ?)", {crypto::sha256(token), account});
    keepZone(token, clockOffset);
    // In SQLite, LIMIT -1 means no limit, so this lists the sessions after the newest 64. The new
    // one is already inserted and counts: with 65 rows, the single oldest is ended.
    for (const std::string& oldest :
         database.run("SELECT token_hash FROM sessions WHERE account = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?",
                      {account, sessionsPerAccount}))
        endSession(oldest);
}

std::optional<std::string> Accounts::verifyMail(const std::string& email, const std::string& password,
                                                const std::string& address) {
    std::optional<std::string> hash, account;
    bool known = false;
    // Reads what is needed in one go, so that the slow password check below runs with no
    // transaction open.
    database.transact([&] {
        hash = database.first("SELECT password_hash FROM accounts WHERE email = ?", {email});
        account = database.first("SELECT id FROM accounts WHERE email = ?", {email});
        known = account &&
                database.first("SELECT 1 FROM login_addresses WHERE account = ? AND address = ?", {*account, address});
        return std::string();
    });
    // Stands before the password check, so an attempt that it refuses costs no hashing. `known`
    // tells it that the account has logged in from this address before.
    failedLogins.check(email, address, known);
    if (hash && crypto::passwordMatches(password, *hash))
        return account;
    failedLogins.note(email, address, hash.has_value(), known);
    return std::nullopt;
}

// Nothing means that the user has no account, which `login` takes as a failure and
// `addFacebookAccount` as leave to go on.
std::optional<std::string> Accounts::verifyFacebook(const std::string& facebookId) {
    require(trustFacebook, Status::Unauthorized, facebookRefused);
    return database.first("SELECT id FROM accounts WHERE facebook_id = ?", {facebookId});
}

// Replacing lets one statement serve a new session, a moved zone and a session that has none yet.
void Accounts::keepZone(const std::string& token, std::chrono::seconds clockOffset) {
    database.run("INSERT OR REPLACE INTO session_zones VALUES (?, ?)",
                 {crypto::sha256(token), static_cast<int64_t>(DeviceClock::zoneOf(clockOffset).count())});
}

/// A login that has been seen before is an old one sent again, and changes nothing: whoever sent it holds the token
/// already. Nor does one that moves the zone further than a clock moves by itself, which is one sent again after it
/// was held back; the device logs in with its password then.
void Accounts::moveZone(const std::string& token, std::chrono::seconds clockOffset, const std::string& signature) {
    const std::string tokenHash = crypto::sha256(token);
    // Clears old logins of all sessions, not just this one, so that those of devices that never
    // return don't pile up.
    database.run("DELETE FROM session_logins WHERE seen <= unixepoch() - ?",
                 {static_cast<int64_t>(DeviceClock::plausibleFor.count())});
    // The signature covers the Date, so a device's later login has another signature, while the
    // same request sent again has the same.
    if (database.first("SELECT 1 FROM session_logins WHERE token_hash = ? AND signature = ?", {tokenHash, signature}))
        return;
    if (const auto zone = database.first("SELECT zone FROM session_zones WHERE token_hash = ?", {tokenHash})) {
        // A kept zone of 3600 and a new one of 7200 give 3600 seconds moved; `abs` treats a move
        // back alike. A session with no kept zone skips this and takes the new one.
        const auto moved = DeviceClock::zoneOf(clockOffset) - std::chrono::seconds(std::stoll(*zone));
        require(std::chrono::abs(moved) <= DeviceClock::largestZoneChange, Status::Unauthorized,
                "the Date has moved further from the device's clock than summer time moves it: the login is old, or "
                "the device has changed its zone; log in with the password");
    }
    database.run("INSERT INTO session_logins VALUES (?, ?, unixepoch())", {tokenHash, signature});
    // The login just inserted has the highest rowid and so stays; a ninth one pushes out the
    // first.
    database.run("DELETE FROM session_logins WHERE token_hash = ? AND rowid NOT IN "
                 "(SELECT rowid FROM session_logins WHERE token_hash = ? ORDER BY rowid DESC LIMIT ?)",
                 {tokenHash, tokenHash, loginsPerSession});
    keepZone(token, clockOffset);
}

/// Keeps the newest few addresses that the account has logged in from, where failures from elsewhere don't shut it.
void Accounts::keepAddress(const std::string& account, const std::string& address) {
    // Replacing renews both the time and the rowid, so an address used again becomes the newest
    // instead of taking a second place.
    database.run("INSERT OR REPLACE INTO login_addresses VALUES (?, ?, unixepoch())", {account, address});
    // `seen` counts whole seconds, so the rowid settles the order of addresses seen within the
    // same one.
    database.run("DELETE FROM login_addresses WHERE account = ? AND address NOT IN (SELECT address FROM "
                 "login_addresses WHERE account = ? ORDER BY seen DESC, rowid DESC LIMIT ?)",
                 {account, account, maxLoginAddresses});
}

void Accounts::logout(const std::string& token) {
    {
        // Held for the map only and released before the database is used, since `shareOf` takes
        // the same lock and must not wait for a query.
        const std::scoped_lock lock(tokensGuard);
        accountsOfTokens.forget(token);
    }
    endSession(crypto::sha256(token));
}

// Takes the hash, because `startSession` has nothing else for the sessions it ends. A table added
// for sessions has to be listed here, or its rows would outlive them.
void Accounts::endSession(const std::string& tokenHash) {
    for (const char* table : {"sessions", "session_zones", "session_logins"})
        database.run("DELETE FROM " + std::string(table) + " WHERE token_hash = ?", {tokenHash});
}

std::string Accounts::accountOf(const std::string& token, std::optional<std::chrono::seconds> clockOffset) {
    const std::string tokenHash = crypto::sha256(token);
    const auto account = database.first("SELECT account FROM sessions WHERE token_hash = ?", {tokenHash});
    require(account.has_value(), Status::Unauthorized, "the session token is missing or unknown");
    // From here on `shareOf` can count this token's requests under its account.
    remember(token, *account);
    // There is no offset for an unsigned request, nor for a login by session token, so the zone
    // isn't compared.
    if (!clockOffset)
        return *account;
    const auto zone = database.first("SELECT zone FROM session_zones WHERE token_hash = ?", {tokenHash});
    if (!zone) {
        keepZone(token, *clockOffset); // a session from before zones were kept
        return *account;
    }
    require(DeviceClock::isCurrent(*clockOffset, std::chrono::seconds(std::stoll(*zone))), Status::Unauthorized,
            "the Date is too far from the device's clock as its login showed it: the request is old, or the device's "
            "clock has changed since; log in again");
    return *account;
}

// Empty until `login` or `accountOf` has seen the token, and again once the map has dropped it.
// The account is copied while the lock is held, as the pointer leads into the map.
std::string Accounts::shareOf(const std::string& token) const {
    const std::scoped_lock lock(tokensGuard);
    const std::string* account = accountsOfTokens.find(token);
    return account ? *account : "";
}

std::string Accounts::shareOf(const Authorization& login) const {
    if (login.kind == "session_token")
        return shareOf(login.name);
    // The kind in front keeps an e-mail and a Facebook id with the same key from sharing.
    return login.kind + '|' + FailedLogins::keyOf(login.name);
}

// Takes the lock itself, and `std::mutex` can't be locked twice by one thread, so callers must not
// hold it.
void Accounts::remember(const std::string& token, const std::string& account) {
    const std::scoped_lock lock(tokensGuard);
    accountsOfTokens.keep(token, account);
}

} // namespace service
