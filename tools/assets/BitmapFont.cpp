/*
 * Builds a font as one small document per character, then paints these onto a single page. The
 * constructor works out the metrics in units, independent of scale; write renders the glyphs at a
 * given scale, packs their visible parts and describes where each one went. The fingerprint is
 * taken from the same glyphs without rendering them, so it is cheap to ask for before writing. The
 * typeface is held by reference and must outlive the font.
 */
#include "assets/BitmapFont.h"

#include "assets/Packer.h"
#include "assets/Sheets.h"

#include <fmt/format.h>

#include <cmath>

namespace assets {
namespace {

constexpr int Overhang = 8;              // units that a glyph may reach beyond its line, or before its origin
constexpr int Margin = 2;                // pixels, so that a half-size copy of the page keeps glyphs apart
constexpr double SmallestKerning = 0.25; // units

} // namespace

BitmapFont::BitmapFont(pugi::xml_node drawing, const Library& library, const Typeface& face)
    : face(face), lineHeight(drawing.attribute("height").as_double()) {
    const double capitals = drawing.attribute("data-capitals").as_double();
    const double tracking = drawing.attribute("data-tracking").as_double();
    // Scales the em so that capitals get the height asked for: 14 units with a capital height of
    // 0.7 em give an em of 20.
    const double emHeight = capitals / face.capitalHeight();
    if (lineHeight <= 0 || capitals <= 0)
        throw std::runtime_error("a font needs a height and data-capitals");
    emWidth = emHeight * drawing.attribute("data-stretch").as_double(1);
    // Centres the capitals in the line: a height of 30 with capitals of 20 puts the baseline at
    // 25, with 5 units above and below.
    baseline = (lineHeight + capitals) / 2;
    // Room for a glyph two line heights wide, with the overhang on every side: a line of 30 gives
    // 76 by 46.
    cell = {2 * lineHeight + 2 * Overhang, lineHeight + 2 * Overhang};

    // Half of the tracking goes before the glyph; the other half follows it, as the advance holds
    // the whole.
    const double left = Overhang + tracking / 2, base = Overhang + baseline;
    const auto add = [&](char32_t character, double advance, std::string outline, std::string transform) {
        const Scope scope{{"outline", std::move(outline)}, {"place", std::move(transform)}};
        glyphs.push_back({character, advance, instantiate(drawing, library, {cell, scope, {}})});
    };
    const std::string place = fmt::format("translate({} {})", left, base);
    for (const int character : parseRanges(drawing.attribute("data-characters").value())) {
        // A drawing of its own wins over the typeface: character 65 is looked up as glyph-65. Its
        // data-advance is taken as it stands, with no tracking added.
        if (const auto drawn = library.definitions.find(fmt::format("glyph-{}", character));
            drawn != library.definitions.end()) {
            const pugi::xml_node path = drawn->second.element;
            add(character, path.attribute("data-advance").as_double(), path.attribute("d").value(), place);
        } else if (face.has(character)) {
            add(character, face.advance(character) * emWidth + tracking,
                face.outline(character, {0, 0, emWidth, emHeight}), place);
        } else {
            throw std::runtime_error(fmt::format("the typeface lacks character {0}: draw #glyph-{0}", character));
        }
    }
}

Hash BitmapFont::fingerprint() const {
    Hash hash = 0;
    // Each hash seeds the next, so the order of the glyphs counts too.
    for (const Glyph& glyph : glyphs)
        hash = hashOf(fmt::format("{} {} {}", static_cast<int>(glyph.character), glyph.advance, glyph.document), hash);
    return hash;
}

void BitmapFont::write(const Path& description, const Path& page, int scale) const {
    std::vector<Image> images;
    std::vector<Rect> parts;
    // images, parts and the packing's places all follow the order of glyphs, and the loop below
    // relies on one index for the four.
    for (const Glyph& glyph : glyphs)
        parts.push_back(images.emplace_back(Image::render(glyph.document, cell, scale)).visibleBounds());
    const Packing packing = pack(parts, Margin, LargestTexture / 2);
    if (packing.pages.size() != 1)
        throw std::runtime_error(description.filename().string() + " must fill exactly one page");

    Image texture(packing.pages[0].width, packing.pages[0].height);
    std::string text = fmt::format("info face=\"{}\" size={:g}\ncommon lineHeight={:g} base={:g} scaleW={} scaleH={} "
                                   "pages=1\npage id=0 file=\"{}\"\nchars count={}\n",
                                   Typeface::Family, lineHeight * scale, lineHeight * scale, baseline * scale,
                                   texture.width(), texture.height(), page.filename().string(), glyphs.size());
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const Rect part = parts[index];
        const Packing::Place place = packing.places[index];
        // The rendered cell starts an overhang before the line's origin, so that is taken off
        // again: at scale 2 a part at x = 20 gets the offset 4. A glyph with nothing visible, such
        // as a space, has nothing to take off.
        const int origin = part.empty() ? 0 : Overhang * scale;
        texture.paste(images[index], part, place.x, place.y, 0);
        text += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={:.2f}\n",
                            static_cast<int>(glyphs[index].character), place.x, place.y, part.width, part.height,
                            part.x - origin, part.y - origin, glyphs[index].advance * scale);
    }
    texture.bleed();
    texture.save(page);
    writeFile(description, text + kernings(scale));
}

// Tries every ordered pair of glyphs, since a kerning may differ when the two swap places.
std::string BitmapFont::kernings(int scale) const {
    std::string text;
    for (const Glyph& first : glyphs)
        for (const Glyph& second : glyphs)
            if (const double amount = face.kerning(first.character, second.character) * emWidth;
                std::abs(amount) >= SmallestKerning && face.has(first.character) && face.has(second.character))
                text += fmt::format("kerning first={} second={} amount={:.2f}\n", static_cast<int>(first.character),
                                    static_cast<int>(second.character), amount * scale);
    return text;
}

} // namespace assets
