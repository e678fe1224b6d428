#pragma once

#include "Database.h"
#include "Json.h"

#include <optional>

namespace service {

/// A document on its way into a collection, for that collection's rules to refuse, complete or announce.
struct Write {
    Database& database;
    const std::string& sender;
    const JsonObject& sent;
    const JsonObject* stored;       ///< null for a new document
    JsonObject document;            ///< what will be stored
    std::optional<JsonObject> push; ///< for the other owner
};

/// What a second request to the same effect means.
enum class Repeat {
    IsNew,
    IsResend,    ///< an identical body was sent again because the reply was lost
    OnePerOwner, ///< a second create finds the first document
    OnePerPair,  ///< a second create between the same two accounts finds the first document, whoever sends it
};

struct Collection {
    std::string_view name;
    std::string_view owner1, owner2; ///< the members that name the accounts which may change a document
    bool readByAll;
    Repeat repeat;
    /// How many documents that name the sender as `owner2` may be open at once, or 0 for any number: what one account
    /// can add to another's lists.
    int64_t maxOpenPerSender;
    /// How many documents two players may share at once, or 0 for any number.
    int64_t maxPerPair;
    /// The largest document stored, well above what the game writes.
    size_t maxBytes;
    void (*apply)(Write&);
};

/// Refuses an unknown name.
const Collection& collectionNamed(std::string_view name);

bool isAccount(Database& database, const std::string& id);

} // namespace service
