#pragma once

#include "Collections.h"
#include "Database.h"

#include <utility>

/// Bounds on how much the service keeps, so that no account, and no few of them, can fill its disk or its lists.
namespace service::room {

/// Far more than a player keeps going: the documents that one account is a player of, whoever made them.
constexpr int64_t maxDocumentsPerAccount = 4096;
/// What one service keeps in all: a few gigabytes at the most.
constexpr int64_t maxDocuments = 1'000'000, maxAccounts = 100'000;

/// Refuses a new document of the collection that would go beyond the bounds of the two players or of the service.
void requireForDocument(Database& database, const Collection& collection, const std::string& account,
                        const std::pair<std::string, std::string>& owners);
/// Refuses a new account once the service holds as many as it may.
void requireForAccount(Database& database);

} // namespace service::room
