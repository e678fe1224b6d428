#include "Options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace desktop {
namespace {

constexpr int SHORTEST_SIDE = 120;
constexpr int LONGEST_SIDE = 8192;

/// Digits only, as from_chars would also take a sign.
std::optional<int> sideIn(std::string_view text) {
    int side = 0;
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ||
        std::from_chars(text.data(), text.data() + text.size(), side).ec != std::errc())
        return std::nullopt;
    return side;
}

engine::Size parseFrame(std::string_view text) {
    const size_t by = text.find('x');
    const auto width = sideIn(text.substr(0, by));
    const auto height = by == std::string_view::npos ? std::nullopt : sideIn(text.substr(by + 1));
    if (!width || !height || std::min(*width, *height) < SHORTEST_SIDE || std::max(*width, *height) > LONGEST_SIDE)
        throw std::runtime_error(
            fmt::format("--frame takes WIDTHxHEIGHT, such as 320x480, each from {} to {}, not \"{}\"", SHORTEST_SIDE,
                        LONGEST_SIDE, text));
    return {static_cast<float>(*width), static_cast<float>(*height)};
}

std::filesystem::path defaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "quadrello";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/quadrello";
    throw std::runtime_error("There is no home directory: give --data-dir");
}

} // namespace

std::optional<Options> Options::parse(int argc, const char* const* argv) {
    CLI::App flags("Quadrello: dots and boxes, with power-ups. The mouse is your finger, and Esc goes back.");
    std::string dataDir;
    std::string frame;
    flags.add_option("--data-dir", dataDir,
                     "Where settings, saved games and the log live, for one game at a time "
                     "(default: ~/.local/share/quadrello)");
    flags.add_option("--frame", frame,
                     "The screen to imitate, as WIDTHxHEIGHT; 320x480 plays as on a small phone. A window larger than "
                     "the screen keeps its shape and shrinks to fit");
    try {
        flags.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", flags.help());
        return std::nullopt;
    }

    if (flags.count("--data-dir") > 0 && dataDir.empty())
        throw std::runtime_error("--data-dir takes a directory, not an empty name");
    Options options{dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir)};
    if (flags.count("--frame") > 0)
        options.frame = parseFrame(frame);
    return options;
}

} // namespace desktop
