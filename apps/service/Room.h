#pragma once

#include "Collections.h"
#include "Database.h"

#include <utility>

namespace service {

/// Bounds on how much the service keeps, so that no account, and no few of them, can fill its disk or its lists. What a
/// player makes counts against its account and the address it came from, never against the other players it names.
class Room {
public:
    /// Far more than a player keeps going: the documents that one account has made.
    static constexpr int64_t maxDocumentsPerAccount = 4096;

    /// What one service keeps in all; an operator sizes them to the disk.
    struct Bounds {
        int64_t documents = 1'000'000;
        /// Of the documents' JSON: 4 KiB for each of the most documents, though most of them hold far less.
        int64_t bytes = int64_t(4) << 30;
        int64_t accounts = 100'000;
    };

    Room(Database& database, Bounds bounds) : database(database), bounds(bounds) {}

    /// Refuses a new document of the collection, made by `account` from `address`, that would go beyond the bounds of
    /// its maker, of the two players or of the service.
    void requireForDocument(const Collection& collection, const std::string& account, const std::string& address,
                            const std::pair<std::string, std::string>& owners);
    /// Refuses a document, made or changed by `account` from `address`, that grows the bytes kept by `growth` beyond
    /// the service's bound.
    void requireForBytes(const std::string& account, const std::string& address, int64_t growth);
    /// Refuses a new account from `address` beyond the service's bound.
    void requireForAccount(const std::string& address);

private:
    /// How many rows the query counts, up to `most`, so that a large holder costs no more than a small one.
    int64_t countUpTo(const std::string& from, const Parameters& parameters, int64_t most);
    /// The bytes of the documents that the column names, summed from its index.
    int64_t bytesOf(const std::string& column, const std::string& holder);

    Database& database;
    const Bounds bounds;
};

} // namespace service
