/*
 * The command line chooses between two jobs: building the outputs, or drawing a contact sheet,
 * which wins if both are asked for. Any exception from either job becomes one line on stderr and
 * an exit status of 1.
 */
#include "assets/Builder.h"
#include "assets/ContactSheet.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    std::string art, out, contact, match;
    std::vector<std::string> topics;
    int zoom = 2;

    CLI::App app("Builds Quadrello's pictures, sprite sheets and fonts from their sources.");
    app.add_option("--art", art, "The sources")->required()->check(CLI::ExistingDirectory);
    auto* outOption = app.add_option("--out", out, "Where iphone/ and iphonehd/ are built");
    app.add_option("--only", topics, "Just these files of pictures/, without .svg")->delimiter(',');
    auto* contactOption = app.add_option("--contact", contact, "Draw a labelled overview to this PNG instead");
    app.add_option("--match", match, "Show only names that contain this")->needs(contactOption);
    app.add_option("--zoom", zoom, "The overview's pixels a unit")->needs(contactOption)->check(CLI::Range(1, 16));
    // Runs as part of parsing, so that a missing choice is reported in the same way as any other
    // bad option.
    app.callback([&] {
        if (!*outOption && !*contactOption)
            throw CLI::RequiredError("--out or --contact");
    });
    CLI11_PARSE(app, argc, argv);

    try {
        if (*contactOption) {
            auto pictures = assets::Art(art).pictures(topics);
            // Without --match the text is empty, which is found at position 0 of every name, so
            // nothing is dropped.
            std::erase_if(pictures, [&](const auto& picture) { return picture.name.find(match) == match.npos; });
            assets::writeContactSheet(pictures, zoom, contact);
        } else if (const std::size_t drawn = assets::build(art, out, topics)) {
            fmt::print("Drew {} pictures\n", drawn);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
