// What every asset builder needs: files, a record of what is up to date, and all the cores.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

using Path = std::filesystem::path;
using Hash = std::uint64_t;

/// A fault in a source, reported with the name of its file.
struct SourceError : std::runtime_error {
    SourceError(const Path& file, const std::string& fault) : runtime_error(file.string() + ": " + fault) {}
};

/// Runs the work and puts any failure down to the file, unless it names a file already.
template <class Work>
auto blaming(const Path& file, Work work) {
    try {
        return work();
    } catch (const SourceError&) {
        throw;
    } catch (const std::exception& error) {
        throw SourceError(file, error.what());
    }
}

std::string readFile(const Path& file);

/// Replaces the file in one step, so that an interrupted build never leaves half of one. Creates its folder.
void writeFile(const Path& file, std::string_view bytes);

/// The folder's files with the extension, by name. A missing folder has none.
std::vector<Path> filesIn(const Path& folder, std::string_view extension);

Hash hashOf(std::string_view bytes, Hash seed = 0);

/// Calls job(0) to job(count - 1) on all cores. The first failure stops the rest and is thrown again here.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

/// Remembers what each output was made from. Several threads may use it for different outputs.
class Cache {
public:
    explicit Cache(const Path& outputRoot);

    /// Calls `make` unless the output exists and this very program made it from the same inputs. True if it did.
    bool refresh(const Path& output, Hash inputs, const std::function<void()>& make) const;

    /// Where intermediate results may be kept.
    const Path& folder() const { return cacheFolder; }

private:
    Path root;
    Path cacheFolder;
    Hash program;
};

} // namespace assets
