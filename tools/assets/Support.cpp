/*
 * Everything here leans on one order of steps: new bytes go to a draft that then takes the real
 * name, and a stamp vanishes before its output is remade and returns after. An interrupted run
 * therefore leaves work to redo and no stamp vouching for it. Files are read and written whole.
 */
#include "assets/Support.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace assets {

namespace fs = std::filesystem;

std::string readFile(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SourceError(file, "cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const Path& file, std::string_view bytes) {
    fs::create_directories(fs::absolute(file).parent_path());
    // The thread id keeps two threads from sharing a draft, and staying in the same folder lets
    // the rename replace the file in one step.
    const Path draft = fmt::format("{}.{}.part", file.string(), gettid());
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    // Closing flushes the last buffered bytes, so a full disk shows in the test below.
    out.close();
    if (!out) {
        fs::remove(draft);
        throw SourceError(file, "cannot be written");
    }
    fs::rename(draft, file);
}

std::vector<Path> filesIn(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    if (fs::is_directory(folder))
        for (const Path& file : fs::directory_iterator(folder))
            if (file.extension() == extension)
                files.push_back(file);
    // A directory is listed in no particular order.
    std::ranges::sort(files);
    return files;
}

Hash hashOf(std::string_view bytes, Hash seed) {
    constexpr Hash OddMixer = 0x9e3779b97f4a7c15;
    return (seed ^ (seed >> 29)) * OddMixer + std::hash<std::string_view>{}(bytes);
}

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    std::atomic_flag failed;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (std::size_t index = next++; index < count && !failed.test(); index = next++)
                job(index);
        } catch (...) {
            // Only the first thrower gets past the flag, so `failure` needs no lock.
            if (!failed.test_and_set())
                failure = std::current_exception();
        }
    };
    std::vector<std::jthread> workers;
    // hardware_concurrency() may return 0, and a count of 0 starts no worker.
    while (workers.size() < std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency())))
        workers.emplace_back(work);
    // Destroying the jthreads joins them, which must precede reading `failure`.
    workers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

// Hashing the running executable makes every stamp stale once the program is rebuilt.
Cache::Cache(const Path& outputRoot)
    : root(outputRoot), cacheFolder(outputRoot / ".cache"), program(hashOf(readFile("/proc/self/exe"))) {}

bool Cache::refresh(const Path& output, Hash inputs, const std::function<void()>& make) const {
    const Path stamp =
        cacheFolder / "stamps" / fmt::format("{:016x}", hashOf(output.lexically_relative(root).string()));
    const std::string recipe = fmt::format("{:016x} {:016x}\n", program, inputs);
    if (fs::exists(output) && fs::exists(stamp) && readFile(stamp) == recipe)
        return false;
    fs::remove(stamp);
    make();
    writeFile(stamp, recipe);
    return true;
}

} // namespace assets
