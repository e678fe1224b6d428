/*
 * Derives the asset path from the running executable, so the working directory plays no part, and
 * makes the store's directory on demand or throws with the system's reason.
 */
#include "engine/Paths.h"

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

fs::path assetRoot() {
    // An executable at /opt/game/bin/game gives /opt/game/assets.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

fs::path storeFileIn(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw std::runtime_error(
            fmt::format("Can't use the data directory {}: {}", directory.string(), error.message()));
    return directory / "store.db";
}

} // namespace engine
