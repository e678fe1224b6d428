#include "assets/sound/Mp3.h"
#include "assets/sound/Synth.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <atomic>

namespace {

using namespace assets;
using namespace assets::sound;

struct Source {
    Path file;
    Wave (*render)(const Score&, const Path& soundFont);
};

std::vector<Source> sourcesIn(const Path& art) {
    std::vector<Source> sources;
    for (const Path& file : filesIn(art / "music", ".score"))
        sources.push_back({file, renderLoop});
    for (const Path& file : filesIn(art / "effects", ".score"))
        sources.push_back({file, renderEffect});
    return sources;
}

/// Returns how many sounds were out of date.
int build(const Path& art, const Path& out, const Path& soundFont) {
    const std::vector<Source> sources = sourcesIn(art);
    const Cache cache(out);
    const Hash instruments = hashOf(readFile(soundFont));
    std::atomic<int> recorded = 0;
    parallelFor(sources.size(), [&](std::size_t index) {
        const Source& source = sources[index];
        const std::string text = readFile(source.file);
        const auto record = [&] { return encodeMp3(source.render(parseScore(source.file, text), soundFont)); };
        std::string mp3;
        for (const char* deviceClass : {"iphone", "iphonehd"}) {
            const Path output = out / deviceClass / "Sound" / source.file.filename().replace_extension(".mp3");
            cache.refresh(output, hashOf(text, instruments), [&] {
                if (mp3.empty())
                    mp3 = blaming(source.file, record);
                writeFile(output, mp3);
            });
        }
        recorded += !mp3.empty();
    });
    return recorded;
}

} // namespace

int main(int argc, char** argv) {
    std::string art, out, soundFont;

    CLI::App app("Builds Quadrello's music and effects from their scores.");
    app.add_option("--art", art, "The sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "Where iphone/ and iphonehd/ are built")->required();
    app.add_option("--sound-font", soundFont, "The General MIDI instruments")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    try {
        if (const int recorded = build(art, out, soundFont))
            fmt::print("Recorded {} sounds\n", recorded);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
