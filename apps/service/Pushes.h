#pragma once

#include "Database.h"
#include "Json.h"

/// Notifications wait by account, not by device: a device registers without a session, which proves nothing.
namespace service::pushes {

/// Whom a notice is for, who caused it, and the document it tells of.
struct Notice {
    std::string account, sender, subject;
};

/// A document has one notice waiting at a time, its newest. An account has a bounded number waiting: chat lines give
/// way first, and among them, or among the rest when no chat line waits, the sender who has more of them waiting than
/// any other loses its own oldest first.
void queue(Database& database, const Notice& notice, const JsonObject& payload);

/// Removes what waits for the account and returns it as a JSON array, oldest first.
std::string collect(Database& database, const std::string& account);

} // namespace service::pushes
