/*
 * Sends lines to a sink, a file of limited size or the terminal, by way of one destination that
 * the whole process shares. A sink takes precedence over everything else. Without one, lines go to
 * the open file, and to stderr as well if they are warnings or no file is open. A full file is
 * renamed and a new one begun, so one older file is kept beside it.
 */
#include "engine/Log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

/// Where the lines go.
struct Destination {
    std::function<void(std::string_view)> sink;
    fs::path file;
    std::uintmax_t limit = 0;
    // Negative while no file is open.
    int output = -1;
    // Tracks the file's size, so that it needn't be looked up for each line.
    std::uintmax_t written = 0;
};

// Never destroyed, so that objects that are torn down at exit can still log.
union Lasting {
    Lasting() : destination() {}
    ~Lasting() {}
    Destination destination;
};

// Built on first use, so that logging also works while other static objects are still being
// constructed.
Destination& destination() {
    static Lasting lasting;
    return lasting.destination;
}

/// A line may hold a reply or a reason with breaks of its own; each entry stays one line.
std::string oneLine(std::string_view line) {
    std::string flat;
    flat.reserve(line.size());
    // A line break becomes a backslash and an "n", and a carriage return vanishes, so "a\r\nb"
    // takes four characters.
    for (const char c : line)
        if (c == '\n')
            flat += "\\n";
        else if (c != '\r')
            flat += c;
    return flat;
}

void openFile(Destination& to) {
    std::error_code error;
    const auto size = fs::file_size(to.file, error);
    to.written = error ? 0 : size;
    // The log holds nicks and what the backend answered: it is the player's alone, like the store.
    to.output = ::open(to.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void startNewFile(Destination& to) {
    ::close(std::exchange(to.output, -1));
    std::error_code ignored;
    // Replaces the previous ".old" file. If renaming fails, openFile carries on with the same file
    // and picks up its true size.
    fs::rename(to.file, fs::path(to.file) += ".old", ignored);
    openFile(to);
}

void writeToFile(Destination& to, std::string_view line) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string entry = fmt::format("{:%Y-%m-%d %H:%M:%S} {}\n", local, oneLine(line));
    // With a limit of 100 and 90 bytes written, an entry of 20 starts a new file. An entry above
    // the limit still goes into an empty file, where starting another would gain nothing.
    if (to.written > 0 && to.written + entry.size() > to.limit)
        startNewFile(to);
    if (to.output < 0 || ::write(to.output, entry.data(), entry.size()) < 0)
        return;
    to.written += entry.size();
}

void write(std::string_view line, bool toTerminal) {
    Destination& to = destination();
    if (to.sink)
        return to.sink(line);
    if (to.output >= 0)
        writeToFile(to, line);
    // Checked again because writeToFile may have started a new file and failed to open it; the
    // line then still reaches the terminal.
    if (to.output < 0 || toTerminal)
        std::cerr << oneLine(line) << '\n';
}

} // namespace

void log(std::string_view line) {
    write(line, false);
}

void warn(std::string_view line) {
    write("Warning: " + std::string(line), true);
}

void setLogSink(std::function<void(std::string_view)> sink) {
    destination().sink = std::move(sink);
}

void logToFile(const fs::path& file, std::uintmax_t limit) {
    Destination& to = destination();
    ::close(std::exchange(to.output, -1));
    to.file = file;
    to.limit = limit;
    // An empty path ends logging to a file.
    if (file.empty())
        return;
    openFile(to);
    if (to.written > limit)
        startNewFile(to);
}

void sendLibraryOutputToLog(const std::function<void()>& work) {
    Destination& to = destination();
    const int into = to.output >= 0 ? ::dup(to.output) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // Text buffered earlier belongs to the terminal, so it has to leave before stderr is
    // redirected; restore() flushes likewise to get the library's last output into the log.
    std::fflush(stderr);
    // If a descriptor can't be had, the work still runs, with stderr left as it was.
    const bool redirected = into >= 0 && terminal >= 0 && ::dup2(into, STDERR_FILENO) >= 0;
    const auto restore = [&] {
        if (redirected) {
            std::fflush(stderr);
            ::dup2(terminal, STDERR_FILENO);
        }
        ::close(terminal);
        ::close(into);
        // What the library wrote counts towards the file's limit.
        std::error_code unknown;
        if (const auto size = fs::file_size(to.file, unknown); to.output >= 0 && !unknown)
            to.written = size;
    };
    try {
        work();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace engine
