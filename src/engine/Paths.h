#pragma once

#include <filesystem>

namespace engine {

/// The assets of the running program, which lie beside its bin/.
std::filesystem::path assetRoot();

/// The key-value store's file in a data directory, which is made if it is missing.
std::filesystem::path storeFileIn(const std::filesystem::path& directory);

} // namespace engine
