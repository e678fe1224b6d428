#include "Search.h"

#include "Json.h"
#include "Refusal.h"

namespace service {
namespace {

/// A search may name only what is indexed, so that it reads only what it finds.
const std::string& columnOf(const Scope& scope, const Condition& condition) {
    const auto column = scope.columns.find(condition.field);
    if (column == scope.columns.end()) {
        std::string fields;
        size_t left = scope.columns.size();
        for (const auto& [field, _] : scope.columns)
            fields += field + (--left > 1 ? ", " : left == 1 ? " or " : "");
        throw Refusal(Status::BadRequest, condition.field + " can't be searched: search by " + fields);
    }
    return column->second;
}

/// Nothing of the client's text reaches the SQL: values are bound.
std::string test(const std::string& column, const Condition& condition, Parameters& parameters) {
    std::string test = column + " IN (";
    for (const std::string& value : condition.values) {
        test += test.ends_with('?') ? ", ?" : "?";
        parameters.emplace_back(value);
    }
    return condition.negated ? " AND (" + test + ")) IS NOT TRUE" : " AND " + test + ')';
}

std::string fromWhere(Scope& scope, const Query& query) {
    std::string conditions;
    bool byKey = false;
    for (const Condition& condition : query) {
        const std::string& column = columnOf(scope, condition);
        byKey = byKey || (column == Scope::key && !condition.negated);
        conditions += test(column, condition, scope.parameters);
    }
    // What the key names is all that such a search reads; the planner, which can't count how many documents each
    // player has, could take the scope's own indexes for narrower.
    const std::string filter = byKey ? "+(" + scope.filter + ')' : scope.filter;
    return " FROM " + scope.table + " WHERE " + filter + conditions;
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
    if (wanted.skip > 0) {
        const std::optional<int64_t> rows = database.total(scope.table);
        require(!rows || wanted.skip < *rows, Status::BadRequest, "the search skips more than there is to find");
    }
    // The page is found by its rows alone, and only its own bodies are read, one after another, so that neither a long
    // skip nor a sort copies what the reply won't hold.
    const std::string sql = "SELECT body FROM " + scope.table + " WHERE rowid IN (SELECT rowid" +
                            fromWhere(scope, wanted.query) + " ORDER BY rowid LIMIT ? OFFSET ?) ORDER BY rowid";
    scope.parameters.emplace_back(wanted.limit);
    scope.parameters.emplace_back(wanted.skip);
    return jsonArray(runBounded(database, sql, scope.parameters));
}

int64_t count(Database& database, Scope scope, const Query& query) {
    const std::string sql = "SELECT count(*)" + fromWhere(scope, query);
    return std::stoll(runBounded(database, sql, scope.parameters).at(0));
}

} // namespace service
