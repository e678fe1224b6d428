/*
 * Claims a data directory for one process by holding an exclusive flock on a file in it from
 * construction to destruction.
 */
#include "DataDirectory.h"

#include "engine/Paths.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace desktop {

DataDirectory::DataDirectory(const std::filesystem::path& directory) : store(engine::storeFileIn(directory)) {
    const std::filesystem::path lockFile = directory / "in-use.lock";
    // The lock belongs to the open descriptor, so a file left by an earlier run blocks nobody.
    // O_CLOEXEC keeps the descriptor from programs executed from here, which would hold the lock
    // on.
    lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        throw std::runtime_error(
            fmt::format("Can't use the data directory {}: {}", directory.string(), std::strerror(errno)));
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so it is saved first. A constructor that throws gets no
        // destructor call, hence the close here.
        const int reason = errno;
        ::close(lock);
        if (reason == EWOULDBLOCK)
            throw std::runtime_error(fmt::format("Another Quadrello is playing from {}: close it, or give this one "
                                                 "a --data-dir of its own",
                                                 directory.string()));
        throw std::runtime_error(
            fmt::format("Can't lock the data directory {}: {}", directory.string(), std::strerror(reason)));
    }
}

DataDirectory::~DataDirectory() {
    ::close(lock);
}

} // namespace desktop
