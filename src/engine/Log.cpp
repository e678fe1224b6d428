#include "engine/Log.h"

#include <iostream>
#include <utility>

namespace engine {

namespace {

// Never destroyed, so that objects that are torn down at exit can still log.
union Sink {
    Sink() : write() {}
    ~Sink() {}
    std::function<void(std::string_view)> write;
};

auto& currentSink() {
    static Sink sink;
    return sink.write;
}

} // namespace

void log(std::string_view line) {
    if (const auto& sink = currentSink())
        sink(line);
    else
        std::cerr << line << '\n';
}

void setLogSink(std::function<void(std::string_view)> sink) {
    currentSink() = std::move(sink);
}

} // namespace engine
