#include "Desktop.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

/// The log, and the one before it, stay small enough to send with a report.
constexpr std::uintmax_t LOG_LIMIT = 1 << 20;

} // namespace

int main(int argc, char** argv) {
    try {
        const auto options = desktop::Options::parse(argc, argv);
        if (!options)
            return EXIT_SUCCESS;
        const desktop::DataDirectory data(options->dataDir);
        engine::logToFile(data.logFile(), LOG_LIMIT);
        desktop::Desktop(data, *options, GameSettings::fromEnvironment()).run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // One line, however the reason was written.
        std::string reason = error.what();
        std::ranges::replace(reason, '\n', ' ');
        fmt::print(stderr, "quadrello: {}\n", reason);
        return EXIT_FAILURE;
    }
}

/// Read by the leak sanitizer: D-Bus, which SDL starts on a real display, keeps its connection until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer looks for this name
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libdbus-1";
}
