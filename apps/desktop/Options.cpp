/*
 * Turns the command line into Options, or throws with a message meant for the player. CLI11 only
 * collects the two flags as strings; their values are checked here afterwards. The data directory
 * falls back to the environment when its flag is absent, while the frame stays unset.
 */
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

constexpr const char* ENVIRONMENT_HELP = R"(Settings from the environment:
  QUADRELLO_API_URL           The backend: scheme and host, with no trailing slash. Without it, ./run starts a
                              local service, or joins the one that is running
  QUADRELLO_API_KEY, QUADRELLO_API_SECRET
                              The backend's key, and the secret that signs requests
  QUADRELLO_FACEBOOK_APP_ID   The Facebook application, for a host that has Facebook

The terminal shows only what went wrong. Everything else goes to quadrello.log in the data directory, with the
one before it beside it as quadrello.log.old.
)";

/// Digits only, as from_chars would also take a sign.
std::optional<int> sideIn(std::string_view text) {
    int side = 0;
    // An empty text has to be refused by itself, as all_of is true of no characters. A number too
    // large for an int fails in from_chars.
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ||
        std::from_chars(text.data(), text.data() + text.size(), side).ec != std::errc())
        return std::nullopt;
    return side;
}

engine::Size parseFrame(std::string_view text) {
    // In 320x480 the x is at 3, which gives 320 and 480. Without an x the first part is the whole
    // text and the height is missing. A second x lands in the height, where it is not a digit.
    const size_t by = text.find('x');
    const auto width = sideIn(text.substr(0, by));
    const auto height = by == std::string_view::npos ? std::nullopt : sideIn(text.substr(by + 1));
    // The missing sides are ruled out first, as the later tests read both values. The limits
    // themselves are allowed.
    if (!width || !height || std::min(*width, *height) < SHORTEST_SIDE || std::max(*width, *height) > LONGEST_SIDE)
        throw std::runtime_error(
            fmt::format("--frame takes WIDTHxHEIGHT, such as 320x480, each from {} to {}, not \"{}\"", SHORTEST_SIDE,
                        LONGEST_SIDE, text));
    // Every screen is laid out upright; a wide frame would show only the middle band of it.
    if (*width > *height)
        throw std::runtime_error(fmt::format(
            "--frame {} is wider than it is tall; the game stands upright, as in {}x{}", text, *height, *width));
    return {static_cast<float>(*width), static_cast<float>(*height)};
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset, or the path would be relative to the
    // current directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "quadrello";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/quadrello";
    throw std::runtime_error("There is no home directory: give --data-dir");
}

} // namespace

std::optional<Options> Options::parse(int argc, const char* const* argv) {
    CLI::App flags("Quadrello: dots and boxes, with power-ups. The mouse is your finger, and Esc goes back.", "./run");
    flags.footer(ENVIRONMENT_HELP);
    std::string dataDir;
    std::string frame;
    // The options keep references to dataDir and frame, which parse fills in, so both strings must
    // outlive that call.
    flags
        .add_option("--data-dir", dataDir,
                    "Where settings, saved matches and the log live, for one game at a time\n"
                    "(default: ~/.local/share/quadrello)")
        ->type_name("DIR");
    flags
        .add_option("--frame", frame,
                    "The upright screen to imitate, such as 320x480 for a small phone; a window larger\n"
                    "than your screen keeps that shape and shrinks to fit")
        ->type_name("WxH");
    try {
        // Only the request for help is caught. Other exceptions, such as the one for an unknown
        // flag, go on to the caller.
        flags.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", flags.help());
        return std::nullopt;
    }

    // The count tells an empty name from an absent flag. Without this test an empty name would
    // quietly mean the default directory.
    if (flags.count("--data-dir") > 0 && dataDir.empty())
        throw std::runtime_error("--data-dir takes a directory, not an empty name");
    // The default is looked up only when it is needed, so --data-dir works even without a home
    // directory in the environment.
    Options options{dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir)};
    // Goes by the count too, so an empty frame reaches parseFrame and is refused there.
    if (flags.count("--frame") > 0)
        options.frame = parseFrame(frame);
    return options;
}

} // namespace desktop
