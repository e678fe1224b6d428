#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Writes one line to the log. Main thread only.
void log(std::string_view line);

/// Sends the log somewhere else; an empty function sends it back to standard error.
void setLogSink(std::function<void(std::string_view)> sink);

} // namespace engine
