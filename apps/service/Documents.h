#pragma once

#include "Collections.h"
#include "Database.h"
#include "Room.h"
#include "Search.h"

namespace service {

/// One collection as one account may see and change it, from the address it sends from.
class Documents {
public:
    Documents(Database& database, Room& room, const Collection& collection, std::string account, std::string address)
        : database(database), room(room), collection(collection), account(std::move(account)),
          address(std::move(address)) {}

    JsonObject create(const JsonObject& sent);
    JsonObject get(const std::string& id);
    JsonObject update(const JsonObject& sent, bool merge);
    /// Removing what is already gone succeeds, unless the request names its remover and another remover of the account
    /// took the document: that is not found, while the remover's own removal sent again succeeds. So of the devices of
    /// one account that each remove a finished match by name, exactly one learns that it did.
    void remove(const std::string& id, const std::string& remover = {});
    Scope scope() const;

private:
    /// The turns of one match whose copies are still known as such.
    static constexpr int64_t receiptsPerDocument = 8;
    /// A device names itself with a short random name.
    static constexpr std::size_t maxRemoverBytes = 64;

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
    /// The receipt of a removal by this remover, or, for none, of one by any remover of the account.
    std::string removalOf(const std::string& id, const std::string& remover) const;
    /// Under which the match that a challenge began is kept.
    static std::string beginningOf(const std::string& challenge);
    /// Of a document's receipts, its newest few are kept: all that a resend needs.
    void keepReceipt(const std::string& digest, const std::string& document);
    std::optional<std::string> receiptOf(const std::string& digest);

    Database& database;
    Room& room;
    const Collection& collection;
    std::string account, address;
};

} // namespace service
