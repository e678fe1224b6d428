#include "Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace service {
namespace {

constexpr int lockTimeoutMs = 5000;
/// As many as the workers that may wait at once, and a few more.
constexpr int maxPiecesPerFlush = 16;
/// How many steps of a statement run between looks at the clock: few, since one step may copy a chat of 160 KiB.
constexpr int progressSteps = 100;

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

    -- What two players share, and what the game searches by, so that no search reads other players' documents.
    CREATE INDEX IF NOT EXISTS documents_by_players ON documents (owner1, owner2);
    CREATE INDEX IF NOT EXISTS documents_by_second_player ON documents (owner2, owner1);
    CREATE INDEX IF NOT EXISTS documents_by_user1 ON documents (collection, json_extract(body, '$.user1'));
    CREATE INDEX IF NOT EXISTS documents_by_user2 ON documents (collection, json_extract(body, '$.user2'));
    CREATE INDEX IF NOT EXISTS accounts_by_name ON accounts (json_extract(body, '$.profile.name'));

    -- Counted as they change, because counting a large table is slow.
    CREATE TABLE IF NOT EXISTS totals (name TEXT PRIMARY KEY, count INTEGER NOT NULL);
    INSERT OR IGNORE INTO totals SELECT 'documents', count(*) FROM documents;
    INSERT OR IGNORE INTO totals SELECT 'accounts', count(*) FROM accounts;
    CREATE TRIGGER IF NOT EXISTS document_added AFTER INSERT ON documents
        BEGIN UPDATE totals SET count = count + 1 WHERE name = 'documents'; END;
    CREATE TRIGGER IF NOT EXISTS document_removed AFTER DELETE ON documents
        BEGIN UPDATE totals SET count = count - 1 WHERE name = 'documents'; END;
    CREATE TRIGGER IF NOT EXISTS account_added AFTER INSERT ON accounts
        BEGIN UPDATE totals SET count = count + 1 WHERE name = 'accounts'; END;

    -- The session-token logins of the last hours, so that one sent again is known.
    CREATE TABLE IF NOT EXISTS session_logins (
        token_hash TEXT NOT NULL, signature TEXT NOT NULL, seen INTEGER NOT NULL, PRIMARY KEY (token_hash, signature));

    -- The addresses that each account has logged in from lately.
    CREATE TABLE IF NOT EXISTS login_addresses (
        account TEXT NOT NULL, address TEXT NOT NULL, seen INTEGER NOT NULL, PRIMARY KEY (account, address));
    COMMIT;
)";

/// Columns that later versions added, with what the rows from before them are given.
struct AddedColumn {
    const char *table, *name, *fill;
    const char* definition = "TEXT NOT NULL DEFAULT ''";
};

constexpr AddedColumn addedColumns[] = {
    // Who made a document, and from where, counts against them.
    {"documents", "creator", nullptr},
    {"documents", "address", nullptr},
    {"accounts", "address", nullptr},
    {"pushes", "sender", nullptr},
    {"pushes", "subject", nullptr},
    // The bytes of a document's body, kept beside it so that what a holder holds is summed from an index alone.
    {"documents", "bytes", "UPDATE documents SET bytes = length(CAST(body AS BLOB))", "INTEGER NOT NULL DEFAULT 0"},
};

constexpr const char* indexesOfAddedColumns = R"(
    CREATE INDEX IF NOT EXISTS documents_by_creator ON documents (creator);
    CREATE INDEX IF NOT EXISTS documents_by_address ON documents (address);
    CREATE INDEX IF NOT EXISTS accounts_by_address ON accounts (address);
    CREATE INDEX IF NOT EXISTS pushes_by_subject ON pushes (account, subject);
    CREATE INDEX IF NOT EXISTS receipts_by_document ON receipts (document);
    CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions (account);
    CREATE INDEX IF NOT EXISTS bytes_by_creator ON documents (creator, bytes);
    CREATE INDEX IF NOT EXISTS bytes_by_address ON documents (address, bytes);

    -- The bytes of all documents, counted as they change like the rows; a file from before has them summed once.
    INSERT INTO totals SELECT 'bytes', (SELECT coalesce(sum(bytes), 0) FROM documents)
        WHERE NOT EXISTS (SELECT 1 FROM totals WHERE name = 'bytes');
    CREATE TRIGGER IF NOT EXISTS bytes_added AFTER INSERT ON documents
        BEGIN UPDATE totals SET count = count + new.bytes WHERE name = 'bytes'; END;
    CREATE TRIGGER IF NOT EXISTS bytes_changed AFTER UPDATE OF bytes ON documents
        BEGIN UPDATE totals SET count = count + new.bytes - old.bytes WHERE name = 'bytes'; END;
    CREATE TRIGGER IF NOT EXISTS bytes_removed AFTER DELETE ON documents
        BEGIN UPDATE totals SET count = count - old.bytes WHERE name = 'bytes'; END;
)";

/// The makers of the documents from before makers were kept, as the documents tell them: a profile is its player's, a
/// challenge its challenger's, a chat its first player's, and a match is made by the player whom its challenger
/// challenged. A document that tells no maker among its players is charged to nobody. Rows from before addresses were
/// kept have none.
constexpr const char* chargeToMakers = R"(
    UPDATE documents SET creator = (SELECT CASE WHEN maker IN (owner1, owner2) THEN maker ELSE '' END FROM (
        SELECT CASE collection
            WHEN 'userprofiles' THEN owner1
            WHEN 'challenges' THEN json_extract(body, '$.user2')
            WHEN 'chat' THEN json_extract(body, '$.user1')
            WHEN 'matches' THEN CASE json_extract(body, '$.idplayer2') WHEN owner1 THEN owner2 WHEN owner2 THEN owner1 END
        END AS maker))
    WHERE address = ''
)";
/// Which of the steps above a file has been through, kept in its header.
constexpr int64_t makersVersion = 1;

int bindParameter(sqlite3_stmt* statement, int index, const Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter))
        return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    return sqlite3_bind_int64(statement, index, std::get<int64_t>(parameter));
}

/// Ends a statement once its deadline has passed.
int isPast(void* deadline) {
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline);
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
        if (problem.empty())
            problem = upgrade();
    }
    if (!problem.empty()) {
        std::ranges::replace(problem, '\n', ' ');
        throw std::runtime_error("can't use " + file.string() + ": " + problem);
    }
}

std::string Database::upgrade() {
    try {
        transact([&] {
            for (const AddedColumn& column : addedColumns) {
                if (first("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {column.table, column.name}))
                    continue;
                run("ALTER TABLE " + std::string(column.table) + " ADD COLUMN " + column.name + ' ' +
                    column.definition);
                if (column.fill)
                    run(column.fill);
            }
            // Files that an earlier version upgraded charged such documents to their first player.
            if (std::stoll(first("PRAGMA user_version").value_or("0")) < makersVersion) {
                run(chargeToMakers);
                run("PRAGMA user_version = " + std::to_string(makersVersion));
            }
            check(sqlite3_exec(connection.get(), indexesOfAddedColumns, nullptr, nullptr, nullptr) == SQLITE_OK);
            return std::string();
        });
        return {};
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
}

/// Each piece of work is a savepoint of the open transaction, undone alone when it throws. Whoever finds nobody
/// else about to add theirs, or the transaction full, flushes it; the others wait for that flush, which is on disk for
/// all of them or for none. So a flood of small writes pays one flush for several of them.
std::string Database::transact(const std::function<std::string()>& work) {
    ++arriving;
    std::unique_lock lock(busy);
    --arriving;
    if (pieces == 0) {
        run("BEGIN IMMEDIATE");
        ++flushes;
    }
    const uint64_t flush = flushes;
    ++pieces;
    std::string result;
    std::exception_ptr failure;
    try {
        run("SAVEPOINT piece");
        result = work();
    } catch (...) {
        failure = std::current_exception();
        sqlite3_exec(connection.get(), "ROLLBACK TO piece", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(connection.get(), "RELEASE piece", nullptr, nullptr, nullptr);
    // A failure of the disk may have undone the whole transaction, which its flush then tells everyone in it.
    if (arriving == 0 || pieces >= maxPiecesPerFlush || sqlite3_get_autocommit(connection.get()))
        this->flush();
    else
        flushed.wait(lock, [&] { return lastFlushed >= flush; });
    if (const auto failed = unflushed.find(flush); failed != unflushed.end()) {
        if (--failed->second == 0)
            unflushed.erase(failed);
        throw std::runtime_error("the database failed to write");
    }
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

void Database::flush() {
    if (sqlite3_exec(connection.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        unflushed.emplace(flushes, pieces);
    }
    lastFlushed = flushes;
    pieces = 0;
    flushed.notify_all();
}

std::vector<std::string> Database::run(const std::string& sql, const Parameters& parameters, const Budget& budget) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
    for (int index = 0; const Parameter& parameter : parameters)
        check(bindParameter(statement, ++index, parameter) == SQLITE_OK);

    const bool timed = budget.time != Budget().time;
    auto deadline = std::chrono::steady_clock::now() + (timed ? budget.time : std::chrono::steady_clock::duration());
    if (timed)
        sqlite3_progress_handler(connection.get(), progressSteps, isPast, &deadline);
    // The handler goes with this statement, however it ends.
    const std::unique_ptr<sqlite3, void (*)(sqlite3*)> untimed(timed ? connection.get() : nullptr, [](sqlite3* opened) {
        sqlite3_progress_handler(opened, 0, nullptr, nullptr);
    });

    std::vector<std::string> column;
    size_t bytes = 0;
    int step = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        const size_t size = sqlite3_column_bytes(statement, 0);
        if ((bytes += size) > budget.bytes)
            throw Overrun(Overrun::Kind::Bytes);
        column.emplace_back(text, text + size);
    }
    if (step == SQLITE_INTERRUPT && timed)
        throw Overrun(Overrun::Kind::Time);
    check(step == SQLITE_DONE);
    return column;
}

std::optional<std::string> Database::first(const std::string& sql, const Parameters& parameters) {
    std::vector<std::string> column = run(sql, parameters);
    return column.empty() ? std::nullopt : std::optional(std::move(column.front()));
}

std::optional<int64_t> Database::total(const std::string& name) {
    const std::optional<std::string> count = first("SELECT count FROM totals WHERE name = ?", {name});
    return count ? std::optional(std::stoll(*count)) : std::nullopt;
}

void Database::check(bool succeeded) const {
    if (!succeeded)
        throw std::runtime_error(std::string("the database failed: ") + sqlite3_errmsg(connection.get()));
}

} // namespace service
