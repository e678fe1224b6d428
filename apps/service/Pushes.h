#pragma once

#include "Database.h"
#include "Json.h"

/// Notifications wait by account, not by device: a device registers without a session, which proves nothing.
namespace service::pushes {

void queue(Database& database, const std::string& account, const JsonObject& payload);

/// Removes what waits for the account and returns it as a JSON array, oldest first.
std::string collect(Database& database, const std::string& account);

} // namespace service::pushes
