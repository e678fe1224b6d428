#include "Search.h"

#include "Json.h"
#include "Refusal.h"

namespace service {
namespace {

/// Nothing of the client's text reaches the SQL: paths and values alike are bound.
void narrow(Scope& scope, const Condition& condition) {
    std::string test;
    if (const auto column = scope.columns.find(condition.field); column != scope.columns.end()) {
        test = column->second;
    } else {
        test = "json_extract(body, ?)";
        scope.parameters.emplace_back("$." + condition.field);
    }
    test += " IN (";
    for (const std::string& value : condition.values) {
        test += test.ends_with('?') ? ", ?" : "?";
        scope.parameters.emplace_back(value);
    }
    scope.filter += condition.negated ? " AND (" + test + ")) IS NOT TRUE" : " AND " + test + ')';
}

std::string fromWhere(Scope& scope, const Query& query) {
    for (const Condition& condition : query)
        narrow(scope, condition);
    return " FROM " + scope.table + " WHERE " + scope.filter;
}

/// Runs a search within what one search may cost, and says which bound it went beyond.
std::vector<std::string> runBounded(Database& database, const std::string& sql, const Parameters& parameters) {
    try {
        return database.run(sql, parameters, {Search::maxReplyBytes, Search::maxTime});
    } catch (const Overrun& overrun) {
        if (overrun.kind == Overrun::Kind::Bytes)
            throw Refusal(Status::TooLarge, "the reply would be larger than " +
                                                std::to_string(Search::maxReplyBytes >> 20) +
                                                " MiB: ask for fewer at a time");
        throw Refusal(Status::BadRequest, "the search would read too much: narrow it");
    }
}

} // namespace

std::string search(Database& database, Scope scope, const Search& wanted) {
    const std::string sql = "SELECT body" + fromWhere(scope, wanted.query) + " ORDER BY rowid LIMIT ? OFFSET ?";
    scope.parameters.emplace_back(wanted.limit);
    scope.parameters.emplace_back(wanted.skip);
    return jsonArray(runBounded(database, sql, scope.parameters));
}

int64_t count(Database& database, Scope scope, const Query& query) {
    const std::string sql = "SELECT count(*)" + fromWhere(scope, query);
    return std::stoll(runBounded(database, sql, scope.parameters).at(0));
}

} // namespace service
