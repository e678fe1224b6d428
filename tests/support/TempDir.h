/*
 * Creates a directory with a unique name and owns it; it can't be copied, since two owners would
 * remove the same directory.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A new empty directory, removed with this object.
class TempDir {
public:
    TempDir() {
        std::string name = std::filesystem::temp_directory_path() / "quadrello-XXXXXX";
        // mkdtemp writes the final name over the X's in place.
        if (!mkdtemp(name.data()))
            throw std::runtime_error("can't create " + name);
        directory = name;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which would end the
        // program in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    const std::filesystem::path& path() const { return directory; }

private:
    std::filesystem::path directory;
};
