#pragma once

#include "Database.h"
#include "Query.h"

#include <map>

namespace service {

/// One page of what matches a query, oldest first.
struct Search {
    static constexpr int64_t maxPage = 500;

    Query query;
    int64_t limit = maxPage;
    int64_t skip = 0;
};

/// The rows that a caller may search: some of a table that has a JSON column `body`.
struct Scope {
    std::string table;
    std::string filter; ///< an SQL condition
    Parameters parameters;
    std::map<std::string, std::string> columns; ///< the fields that are looked up in a column and not in the body
};

/// The bodies found, as a JSON array.
std::string search(Database& database, Scope scope, const Search& wanted);
int64_t count(Database& database, Scope scope, const Query& query);

} // namespace service
