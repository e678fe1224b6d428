#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

/// Writes one line to the log. Main thread only.
void log(std::string_view line);
/// A fault that the person at the terminal should hear of. It goes to the log as "Warning: " and the line, and to
/// standard error on one line even when the log has a file.
void warn(std::string_view line);

/// Sends the log somewhere else, warnings included; an empty function sends it back to standard error.
void setLogSink(std::function<void(std::string_view)> sink);

/// Keeps the log in `file` rather than on standard error, which then gets the warnings alone. When the file outgrows
/// `limit` bytes it becomes FILE.old, so that the two together never hold much more than twice that. An empty path
/// sends the log back to standard error.
void logToFile(const std::filesystem::path& file, std::uintmax_t limit);

/// Runs `work` with the process's standard error going into the log's file, or nowhere when it has none, so that
/// what a library prints of itself stays out of the terminal.
void sendLibraryOutputToLog(const std::function<void()>& work);

} // namespace engine
