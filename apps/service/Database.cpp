#include "Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace service {
namespace {

constexpr int lockTimeoutMs = 5000;

constexpr const char* schema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    BEGIN;
    CREATE TABLE IF NOT EXISTS accounts (
        id TEXT PRIMARY KEY, body TEXT NOT NULL,
        email TEXT UNIQUE COLLATE NOCASE, password_hash TEXT, facebook_id TEXT UNIQUE);
    CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, account TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS session_zones (token_hash TEXT PRIMARY KEY, zone INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS documents (
        id TEXT PRIMARY KEY, collection TEXT NOT NULL, body TEXT NOT NULL,
        owner1 TEXT NOT NULL, owner2 TEXT NOT NULL, touched INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS documents_by_owner1 ON documents (collection, owner1);
    CREATE INDEX IF NOT EXISTS documents_by_owner2 ON documents (collection, owner2);
    CREATE TABLE IF NOT EXISTS receipts (digest TEXT PRIMARY KEY, document TEXT NOT NULL, touched INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS expired_results (account TEXT NOT NULL, outcome TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS pushes (id INTEGER PRIMARY KEY, account TEXT NOT NULL, payload TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS pushes_by_account ON pushes (account);
    COMMIT;
)";

int bindParameter(sqlite3_stmt* statement, int index, const Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter))
        return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    return sqlite3_bind_int64(statement, index, std::get<int64_t>(parameter));
}

} // namespace

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    connection.reset(opened);
    std::string problem;
    if (result != SQLITE_OK) {
        problem = opened ? sqlite3_errmsg(opened) : sqlite3_errstr(result);
    } else {
        sqlite3_busy_timeout(opened, lockTimeoutMs);
        // A damaged file would open, and then fail every request.
        try {
            problem = first("PRAGMA quick_check").value_or("no verdict");
            problem = problem == "ok" ? "" : "it is damaged: " + problem;
        } catch (const std::runtime_error&) {
            problem = sqlite3_errmsg(opened);
        }
        if (problem.empty() && sqlite3_exec(opened, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
            problem = sqlite3_errmsg(opened);
    }
    if (!problem.empty()) {
        std::ranges::replace(problem, '\n', ' ');
        throw std::runtime_error("can't use " + file.string() + ": " + problem);
    }
}

std::string Database::transact(const std::function<std::string()>& work) {
    const std::scoped_lock lock(busy);
    run("BEGIN IMMEDIATE");
    try {
        std::string result = work();
        run("COMMIT");
        return result;
    } catch (...) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<std::string> Database::run(const std::string& sql, const Parameters& parameters) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
    for (int index = 0; const Parameter& parameter : parameters)
        check(bindParameter(statement, ++index, parameter) == SQLITE_OK);

    std::vector<std::string> column;
    int step = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        column.emplace_back(text, text + sqlite3_column_bytes(statement, 0));
    }
    check(step == SQLITE_DONE);
    return column;
}

std::optional<std::string> Database::first(const std::string& sql, const Parameters& parameters) {
    std::vector<std::string> column = run(sql, parameters);
    return column.empty() ? std::nullopt : std::optional(std::move(column.front()));
}

void Database::check(bool succeeded) const {
    if (!succeeded)
        throw std::runtime_error(std::string("the database failed: ") + sqlite3_errmsg(connection.get()));
}

} // namespace service
