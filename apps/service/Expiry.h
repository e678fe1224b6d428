#pragma once

#include "Database.h"
#include "Json.h"

namespace service {

/// Deletes the account's matches and challenges that have been idle for two days, and the chats of no match that are
/// as idle; who was to move has lost. Returns
/// {"oldwon", "oldlose"}. Each player hears of each such match once, whichever of them ended it.
JsonObject removeOldMatches(Database& database, const std::string& account);

} // namespace service
