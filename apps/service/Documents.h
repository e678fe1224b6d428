#pragma once

#include "Collections.h"
#include "Database.h"
#include "Search.h"

namespace service {

/// One collection as one account may see and change it.
class Documents {
public:
    Documents(Database& database, const Collection& collection, std::string account)
        : database(database), collection(collection), account(std::move(account)) {}

    JsonObject create(const JsonObject& sent);
    JsonObject get(const std::string& id);
    JsonObject update(const JsonObject& sent, bool merge);
    /// Removing what is already gone succeeds.
    void remove(const std::string& id);
    Scope scope() const;

private:
    using Owners = std::pair<std::string, std::string>;

    std::optional<JsonObject> find(const std::string& id);
    JsonObject existing(const std::string& id);
    /// Applies the collection's rules to what would be stored, and gives its body.
    std::string requireStorable(Write& write) const;
    JsonObject store(Write write);

    Owners ownersOf(const JsonObject& document) const;
    void requireOwnership(const JsonObject& document) const;
    /// Keeps what one account sends within what another's lists can hold.
    void requireOpenRoom(const JsonObject& sent);

    std::optional<std::string> waitingChallenge(const JsonObject& sent);
    /// Gives the challenge that the match begins.
    std::string consumeChallenge(const JsonObject& sent);
    std::optional<JsonObject> matchBegunBy(const JsonObject& sent);
    /// The latest document of the collection between the two.
    std::optional<std::string> newestBetween(std::string_view collectionName, const Owners& owners);
    std::optional<JsonObject> answerToResend(const JsonObject& sent);
    std::string digestOf(const JsonObject& sent) const;
    /// Under which the match that a challenge began is kept.
    static std::string beginningOf(const std::string& challenge);
    void keepReceipt(const std::string& digest, const std::string& document);
    std::optional<std::string> receiptOf(const std::string& digest);

    Database& database;
    const Collection& collection;
    std::string account;
};

} // namespace service
