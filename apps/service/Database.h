#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace service {

using Parameter = std::variant<std::string, int64_t>;
using Parameters = std::vector<Parameter>;

/// What one statement may cost: the bytes of the rows it returns, and the time it runs for.
struct Budget {
    size_t bytes = SIZE_MAX;
    std::chrono::steady_clock::duration time = std::chrono::steady_clock::duration::max();
};

/// Thrown by a statement that goes beyond its budget.
struct Overrun : std::runtime_error {
    enum class Kind { Bytes, Time };
    explicit Overrun(Kind kind) : std::runtime_error("over budget"), kind(kind) {}
    Kind kind;
};

/// The service's SQLite file, with its schema.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Runs one piece of work at a time. It is on disk when this returns, and undone when it throws. The work of those
    /// who wait meanwhile goes to disk with it in one flush.
    std::string transact(const std::function<std::string()>& work);

    /// Runs a statement and returns the first column of its rows.
    std::vector<std::string> run(const std::string& sql, const Parameters& parameters = {}, const Budget& budget = {});
    std::optional<std::string> first(const std::string& sql, const Parameters& parameters = {});
    /// How many rows the table holds, or "bytes": how many bytes the documents' bodies hold, as the triggers keep
    /// count; nothing for what they don't count.
    std::optional<int64_t> total(const std::string& name);

private:
    /// Brings a file made by an earlier version to this one's schema; gives what went wrong, or nothing.
    std::string upgrade();
    void check(bool succeeded) const;

    /// Ends the open transaction, with every piece of work in it.
    void flush();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    std::mutex busy;
    std::condition_variable flushed;
    std::atomic<int> arriving = 0; ///< those about to wait for `busy`
    /// Flushes are numbered; the open one, if any, is `flushes`, and holds `pieces` pieces of work.
    uint64_t flushes = 0, lastFlushed = 0;
    int pieces = 0;
    /// The flushes that failed, with how many of their pieces are still to be told so.
    std::map<uint64_t, int> unflushed;
};

} // namespace service
