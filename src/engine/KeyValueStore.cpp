/*
 * Keeps values in a map in memory and mirrors them in one SQLite table. Opening creates the file
 * if need be, checks it and loads its rows; from then on reads are answered from the map alone. A
 * change marks its key as unsaved, and a flush writes the marked rows in a single transaction. If
 * opening shows damage, the file is moved out of the way and a new one begun, while a failed write
 * keeps its marks for a later flush.
 */
#include "engine/KeyValueStore.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Carries SQLite's result code, so that the constructor can tell a damaged file from one that is
// only locked, which must stay where it is.
struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const char* message) : std::runtime_error(message), code(code) {}

    /// SQLITE_ERROR means a sound database with someone else's table in it.
    bool meansDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

    int code;
};

/// SQLite gives its side files the permissions of the main one.
void createOwnerOnly(const fs::path& file) {
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    // The mode counts only when the file is created, so fchmod follows to narrow one that already
    // exists. Without O_TRUNC the contents stay, and a new, empty file is a valid empty database.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        throw std::runtime_error(std::strerror(errno));
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    ::close(descriptor);
}

fs::path setAside(const fs::path& file) {
    std::string aside = file.string() + ".damaged";
    // Earlier copies are kept: the names tried are ".damaged", ".damaged2", ".damaged3" and so on,
    // until one is free.
    for (int copy = 2; fs::exists(aside); ++copy)
        aside = file.string() + ".damaged" + std::to_string(copy);
    // The side files move along, so that the copy stays complete and the new database doesn't
    // begin beside a log that belongs to the old one.
    for (const char* ending : {"", "-wal", "-shm"})
        if (fs::exists(file.string() + ending))
            fs::rename(file.string() + ending, aside + ending);
    return aside;
}

template <class T>
T valueOr(const std::optional<KeyValueStore::Value>& value, T fallback) {
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : fallback;
}

} // namespace

/// The file: one table, with a row for each key.
class KeyValueStore::Database {
public:
    using Values = decltype(KeyValueStore::values);

    explicit Database(const fs::path& file) {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite can hand back a connection even when opening fails. It is adopted before the
        // check, so that the error message can be read from it and it is closed when the check
        // throws.
        connection.reset(opened);
        check(code);
        sqlite3_busy_timeout(opened, busyMilliseconds);
        // A write-ahead log keeps a commit atomic without making a frame wait for the disk.
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID; COMMIT");
        // A sound database answers with the single row "ok"; anything else is reported as damage,
        // which leads the constructor to set the file aside.
        const Statement verdict = prepare("PRAGMA quick_check");
        if (!step(verdict) || bytes(verdict, 0) != "ok")
            throw DatabaseError(SQLITE_CORRUPT, "the file fails its check");
    }

    Values read() {
        Values values;
        const Statement row = prepare("SELECT key, kind, value FROM entries");
        while (step(row)) {
            Value& value = values[bytes(row, 0)];
            switch (sqlite3_column_int(row.get(), 1)) {
            case Flag: value = sqlite3_column_int(row.get(), 2) != 0; break;
            case Number: value = sqlite3_column_int(row.get(), 2); break;
            default: value = bytes(row, 2);
            }
        }
        return values;
    }

    void write(const Values& values, const std::set<std::string>& keys) {
        // Takes the write lock at once, so a locked file fails before any row is touched. It
        // stands outside the try because there is nothing to roll back yet.
        execute("BEGIN IMMEDIATE");
        try {
            for (const std::string& key : keys)
                writeRow(key, values.at(key));
            execute("COMMIT");
        } catch (const DatabaseError&) {
            // Bypasses execute(), so that a failing rollback can't replace the error that is being
            // passed on.
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    /// In the order of Value's alternatives.
    enum Kind { Flag, Number, Text };
    static constexpr int busyMilliseconds = 2000;

    void writeRow(const std::string& key, const Value& value) {
        const Statement row = prepare("INSERT OR REPLACE INTO entries VALUES (?, ?, ?)");
        // SQLITE_STATIC means that SQLite copies nothing: key and value have to stay unchanged
        // until the statement has run.
        check(sqlite3_bind_text64(row.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
        // The variant's index doubles as the stored kind. A `true` is written as kind 0 with value
        // 1, and read() turns it back into a bool; reordering Value's alternatives would misread
        // existing files.
        check(sqlite3_bind_int(row.get(), 2, static_cast<int>(value.index())));
        if (const auto* text = std::get_if<Text>(&value))
            check(sqlite3_bind_blob64(row.get(), 3, text->data(), text->size(), SQLITE_STATIC));
        else
            check(sqlite3_bind_int(row.get(), 3,
                                   value.index() == Flag ? std::get<Flag>(value) : std::get<Number>(value)));
        step(row);
    }

    void check(int code) const {
        if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
            throw DatabaseError(code, sqlite3_errmsg(connection.get()));
    }

    void execute(const char* sql) { check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    bool step(const Statement& statement) {
        const int code = sqlite3_step(statement.get());
        check(code);
        return code == SQLITE_ROW;
    }

    static std::string bytes(const Statement& row, int column) {
        // An empty blob comes back as a null pointer with length 0, which the pair of pointers
        // turns into an empty string. The explicit length also preserves NUL bytes.
        const auto* start = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
        return {start, start + sqlite3_column_bytes(row.get(), column)};
    }

    // sqlite3_close refuses while a statement is unfinalized, so statements live only as locals of
    // the methods here.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection{nullptr, sqlite3_close};
};

// The inner try replaces a damaged file and opens once more; a second failure isn't retried. The
// outer one puts the path in front of whatever went wrong, including file system errors, which are
// runtime errors too.
KeyValueStore::KeyValueStore(fs::path file) {
    try {
        try {
            open(file);
        } catch (const DatabaseError& error) {
            if (!error.meansDamage())
                throw;
            // If reading the rows was what failed, the connection is still open; it has to close
            // before its files are renamed.
            database.reset();
            warn("The saved data is damaged, and was set aside as " + setAside(file).string());
            open(file);
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("can't write " + file.string() + ": " + error.what());
    }
}

KeyValueStore::~KeyValueStore() {
    flush();
}

void KeyValueStore::open(const fs::path& file) {
    createOwnerOnly(file);
    database = std::make_unique<Database>(file);
    values = database->read();
}

std::optional<KeyValueStore::Value> KeyValueStore::find(std::string_view key) const {
    const auto entry = values.find(key);
    if (entry == values.end())
        return std::nullopt;
    return entry->second;
}

void KeyValueStore::set(std::string_view key, Value value) {
    // An unchanged value causes no write. Variants of different types are never equal, so
    // replacing the number 1 with `true` does count as a change.
    if (find(key) == value)
        return;
    values.insert_or_assign(std::string(key), std::move(value));
    unsaved.emplace(key);
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    return valueOr(find(key), fallback);
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    return valueOr(find(key), fallback);
}

std::string KeyValueStore::getString(std::string_view key) const {
    return valueOr(find(key), std::string());
}

void KeyValueStore::flush() {
    if (unsaved.empty())
        return;
    // Caught here because the destructor flushes too, and an exception that leaves a destructor
    // ends the program.
    try {
        database->write(values, unsaved);
        unsaved.clear();
    } catch (const DatabaseError& error) {
        warn(std::string("Saving failed: ") + error.what());
    }
}

} // namespace engine
