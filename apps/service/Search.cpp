#include "Search.h"

#include "Json.h"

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

} // namespace

std::string search(Database& database, Scope scope, const Search& wanted) {
    const std::string sql = "SELECT body" + fromWhere(scope, wanted.query) + " ORDER BY rowid LIMIT ? OFFSET ?";
    scope.parameters.emplace_back(wanted.limit);
    scope.parameters.emplace_back(wanted.skip);
    return jsonArray(database.run(sql, scope.parameters));
}

int64_t count(Database& database, Scope scope, const Query& query) {
    const std::string sql = "SELECT count(*)" + fromWhere(scope, query);
    return std::stoll(database.first(sql, scope.parameters).value());
}

} // namespace service
