#pragma once

#include "Database.h"
#include "Query.h"

#include <chrono>
#include <map>

namespace service {

/// One page of what matches a query, oldest first.
struct Search {
    static constexpr int64_t maxPage = 500;
    /// Half of what the game takes in one reply.
    static constexpr size_t maxReplyBytes = 4 << 20;
    /// A search of what the game searches by takes a millisecond; any longer would hold up every other request.
    static constexpr std::chrono::milliseconds maxTime{20};

    Query query;
    int64_t limit = maxPage;
    int64_t skip = 0;
};

/// The rows that a caller may search: some of a table that has a JSON column `body`.
struct Scope {
    /// The column that tells each row apart.
    static constexpr std::string_view key = "id";

    std::string table;
    std::string filter; ///< an SQL condition
    Parameters parameters;
    /// The fields that are looked up in a column, or in an indexed expression, and not in the body.
    std::map<std::string, std::string> columns;
};

/// The bodies found, as a JSON array.
std::string search(Database& database, Scope scope, const Search& wanted);
int64_t count(Database& database, Scope scope, const Query& query);

} // namespace service
