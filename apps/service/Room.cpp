#include "Room.h"

#include "Refusal.h"

#include <algorithm>

namespace service {
namespace {

/// The last eighth of a service-wide bound is kept for those who hold little of it: there, an address or account may
/// make more only while it holds less than a thirty-second of what is left, so that each flood's part shrinks as the
/// service fills and it takes hundreds of addresses to fill most of it, while the players of every other address still
/// make accounts, challenge, chat and play.
int64_t reserveFrom(int64_t bound) {
    return bound - bound / 8;
}

/// Whoever holds less than a few matches and their chats may always make more.
constexpr int64_t leastAllowance = 8, leastBytesAllowance = leastAllowance * 4 * 1024;

int64_t allowanceIn(int64_t bound, int64_t held, int64_t least = leastAllowance) {
    return std::max((bound - held) / 32, least);
}

} // namespace

void Room::requireForDocument(const Collection& collection, const std::string& account, const std::string& address,
                              const std::pair<std::string, std::string>& owners) {
    const int64_t held = database.total("documents").value_or(0);
    require(held < bounds.documents, Status::Unavailable, "the service holds as many documents as it can");
    const bool nearlyFull = held >= reserveFrom(bounds.documents);
    const int64_t share = allowanceIn(bounds.documents, held);
    const int64_t made = countUpTo("documents WHERE creator = ?", {account},
                                   nearlyFull ? std::max(share, maxDocumentsPerAccount) : maxDocumentsPerAccount);
    require(!nearlyFull || (countUpTo("documents WHERE address = ?", {address}, share) < share && made < share),
            Status::Unavailable,
            "the service is nearly full of documents, and this address or account has made many of them");
    require(made < maxDocumentsPerAccount, Status::TooMany,
            "this account has made " + std::to_string(maxDocumentsPerAccount) +
                " documents, the most an account may keep");
    if (collection.maxPerPair == 0)
        return;
    const int64_t shared =
        countUpTo("documents WHERE owner1 = ? AND owner2 = ? AND collection = ?",
                  {owners.first, owners.second, std::string(collection.name)}, collection.maxPerPair);
    require(shared < collection.maxPerPair, Status::TooMany,
            "the two players share " + std::to_string(collection.maxPerPair) + " " + std::string(collection.name) +
                " documents, the most they may");
}

void Room::requireForBytes(const std::string& account, const std::string& address, int64_t growth) {
    if (growth <= 0)
        return;
    const int64_t held = database.total("bytes").value_or(0);
    const std::string bound = std::to_string(bounds.bytes) + " bytes";
    require(held + growth <= bounds.bytes, Status::Unavailable,
            "the service's documents would go beyond its bound of " + bound);
    if (held < reserveFrom(bounds.bytes))
        return;
    const int64_t share = allowanceIn(bounds.bytes, held, leastBytesAllowance);
    require(bytesOf("address", address) < share && bytesOf("creator", account) < share, Status::Unavailable,
            "the service's documents are near its bound of " + bound +
                ", and this address or account holds many of them");
}

void Room::requireForAccount(const std::string& address) {
    const int64_t held = database.total("accounts").value_or(0);
    require(held < bounds.accounts, Status::Unavailable, "the service holds as many accounts as it can");
    if (held >= reserveFrom(bounds.accounts)) {
        const int64_t share = allowanceIn(bounds.accounts, held);
        require(countUpTo("accounts WHERE address = ?", {address}, share) < share, Status::Unavailable,
                "the service is nearly full of accounts, and this address has made many of them");
    }
}

int64_t Room::countUpTo(const std::string& from, const Parameters& parameters, int64_t most) {
    Parameters bounded = parameters;
    bounded.emplace_back(most);
    return std::stoll(
        database.first("SELECT count(*) FROM (SELECT 1 FROM " + from + " LIMIT ?)", bounded).value_or("0"));
}

int64_t Room::bytesOf(const std::string& column, const std::string& holder) {
    return std::stoll(database
                          .first("SELECT coalesce(sum(bytes), 0) FROM documents INDEXED BY bytes_by_" + column +
                                     " WHERE " + column + " = ?",
                                 {holder})
                          .value_or("0"));
}

} // namespace service
