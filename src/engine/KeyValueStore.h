#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Settings and saved games. Values live in memory, and reach the file together, or not at all, on a flush.
class KeyValueStore {
public:
    using Value = std::variant<bool, int, std::string>;

    /// Opens or makes the file, readable by its owner only. A damaged file is set aside and a new one begun.
    /// Throws std::runtime_error when the file can't be written.
    explicit KeyValueStore(std::filesystem::path file);
    /// Flushes.
    ~KeyValueStore();

    std::optional<Value> find(std::string_view key) const;
    void set(std::string_view key, Value value);

    /// A value of another type reads as missing.
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key) const;

    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

    /// Commits every change since the last flush. A failure is logged, and the next flush tries again.
    void flush();

private:
    class Database;

    void open(const std::filesystem::path& file);

    std::unique_ptr<Database> database;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string> unsaved;
};

} // namespace engine
