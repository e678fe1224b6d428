#pragma once

#include <filesystem>

namespace desktop {

/// Where one player's settings, saved matches and log live. Two games on one directory would share one store, and
/// each would overwrite what the other saved, so it belongs to one program at a time.
class DataDirectory {
public:
    /// Makes the directory if it is missing. Throws when it can't, or when another game holds it.
    explicit DataDirectory(const std::filesystem::path& directory);
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    const std::filesystem::path& storeFile() const { return store; }
    std::filesystem::path logFile() const { return store.parent_path() / "quadrello.log"; }

private:
    std::filesystem::path store;
    int lock = -1; ///< Held until the process ends, however it ends.
};

} // namespace desktop
