#include "Room.h"

#include "Refusal.h"

namespace service::room {
namespace {

int64_t countOf(Database& database, const std::string& sql, const Parameters& parameters) {
    return std::stoll(database.first(sql, parameters).value_or("0"));
}

int64_t total(Database& database, const std::string& name) {
    return countOf(database, "SELECT count FROM totals WHERE name = ?", {name});
}

} // namespace

void requireForDocument(Database& database, const Collection& collection, const std::string& account,
                        const std::pair<std::string, std::string>& owners) {
    require(total(database, "documents") < maxDocuments, Status::Unavailable,
            "the service holds as many documents as it can");
    // Both players' lists grow, so both are held to the bound.
    for (const std::string& player : {owners.first, owners.second}) {
        const int64_t held =
            countOf(database, "SELECT count(*) FROM documents WHERE owner1 = ?", {player}) +
            countOf(database, "SELECT count(*) FROM documents WHERE owner2 = ? AND owner1 != ?", {player, player});
        require(held < maxDocumentsPerAccount, Status::TooMany,
                std::string(player == account ? "this account" : "the other player") + " is a player of " +
                    std::to_string(maxDocumentsPerAccount) + " documents, the most an account may be");
    }
    if (collection.maxPerPair == 0)
        return;
    const int64_t shared =
        countOf(database, "SELECT count(*) FROM documents WHERE owner1 = ? AND owner2 = ? AND collection = ?",
                {owners.first, owners.second, std::string(collection.name)});
    require(shared < collection.maxPerPair, Status::TooMany,
            "the two players share " + std::to_string(collection.maxPerPair) + " " + std::string(collection.name) +
                " documents, the most they may");
}

void requireForAccount(Database& database) {
    require(total(database, "accounts") < maxAccounts, Status::Unavailable,
            "the service holds as many accounts as it can");
}

} // namespace service::room
