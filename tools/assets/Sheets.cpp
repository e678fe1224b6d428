/*
 * Packs the visible parts of frames into textures and writes each one as a PNG with a property
 * list that tells where its frames lie. Trimming and packing come first, for all frames together;
 * the pages are then written in parallel, reading the shared results without changing them.
 */
#include "assets/Sheets.h"

#include "assets/Packer.h"
#include "assets/Plist.h"

#include <fmt/format.h>

namespace assets {
namespace {

constexpr int Extrusion = 1; // on either side, so two pixels lie between neighbours
constexpr Rect UnusedPage{0, 0, 2, 2};

Rect trimmed(const Frame& frame) {
    const Rect part = frame.image.visibleBounds();
    // Checked here, where the picture is known, as the packer's own error could not name it.
    if (std::max(part.width, part.height) + 2 * Extrusion > LargestTexture)
        throw SourceError(frame.picture->source, frame.picture->name + " is too large for a sheet");
    return part;
}

void describe(PlistDictionary entry, const Frame& frame, Rect part, Packing::Place place) {
    const Size size = frame.picture->size;
    // Units per pixel, taken from the real image size because rendering rounds it up. "rect" is in
    // texture pixels and "box" in the picture's units: at 100 units on 200 pixels, a part starting
    // at pixel 20 has its box at 10.
    const double across = size.width / frame.image.width(), down = size.height / frame.image.height();
    entry.add("rect", fmt::format("{} {} {} {}", place.x, place.y, part.width, part.height));
    entry.add("box", fmt::format("{:g} {:g} {:g} {:g}", part.x * across, part.y * down, part.width * across,
                                 part.height * down));
    entry.add("size", fmt::format("{} {}", size.width, size.height));
}

} // namespace

std::size_t writeSheets(const std::vector<Frame>& frames, const std::vector<std::string>& names, const Path& folder) {
    std::vector<Rect> parts;
    parts.reserve(frames.size());
    for (const Frame& frame : frames)
        parts.push_back(trimmed(frame));
    Packing packing = pack(parts, Extrusion, LargestTexture);
    if (packing.pages.size() > names.size())
        throw std::runtime_error(fmt::format("the frames overflow {}: make the largest ones files", names.back()));
    // Names left over get a tiny clear page, so every name has both its files.
    packing.pages.resize(names.size(), UnusedPage);

    parallelFor(names.size(), [&](std::size_t page) {
        Image texture(packing.pages[page].width, packing.pages[page].height);
        writePlist(folder / (names[page] + ".plist"), [&](PlistDictionary root) {
            root.add("texture", names[page] + ".png");
            PlistDictionary entries = root.addDictionary("frames");
            for (std::size_t index = 0; index < frames.size(); ++index) {
                // A fully transparent frame has an empty part placed on page 0. It is still listed
                // there, with a "rect" of zeros, though nothing is pasted.
                const Packing::Place place = packing.places[index];
                if (place.page != page)
                    continue;
                texture.paste(frames[index].image, parts[index], place.x, place.y, Extrusion);
                describe(entries.addDictionary(frames[index].picture->name), frames[index], parts[index], place);
            }
        });
        texture.save(folder / (names[page] + ".png"));
    });
    // The size of the textures as uncompressed pixels, with 16 bytes for each unused page.
    return packing.area() * sizeof(Pixel);
}

} // namespace assets
