/*
 * Reads a text font description line by line into glyphs, kernings and a page image, dividing
 * advances, boxes and kernings by the content scale to get design units. Glyph sources stay in
 * texels of the full page. After construction nothing changes: glyph, kerning and page are lookups
 * with a fallback for what the font lacks.
 */
#include "engine/BitmapFont.h"

#include "engine/Assets.h"
#include "engine/Image.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

/// Below this many pixels a texel, filtering begins to skip texels and thin strokes break up.
constexpr float HALF_PAGE_BELOW = 0.55f;
/// The half-size page spreads a glyph's edge into the clear margin around it.
constexpr float PADDING = 1;

/// What follows `key` in a line such as `char id=33 x=752`.
std::string_view after(std::string_view line, std::string_view key) {
    const std::size_t start = line.find(key);
    return start == std::string_view::npos ? "" : line.substr(start + key.size());
}

// Gives 0 when the key is absent or no number follows, as from_chars then leaves the value alone.
// Callers start keys with a space, so that none matches the tail of a longer name.
template <class Number = float>
Number field(std::string_view line, std::string_view key) {
    const std::string_view text = after(line, key);
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Order counts: 65 then 86 gives another key than 86 then 65.
std::uint64_t pairOf(char32_t first, char32_t second) {
    return std::uint64_t{first} << 32 | second;
}

} // namespace

BitmapFont::BitmapFont(const Assets& assets, std::string_view name) : texelsPerUnit(assets.contentScale()) {
    std::ifstream file(assets.path(name));
    for (std::string line; std::getline(file, line);) {
        // The space after each word keeps out the kernings and chars lines, which only give
        // counts.
        if (line.starts_with("kerning ")) {
            kernings[pairOf(field<unsigned>(line, " first="), field<unsigned>(line, " second="))] =
                field(line, " amount=") / texelsPerUnit;
        } else if (line.starts_with("char ")) {
            addGlyph(line);
        } else if (line.starts_with("common ")) {
            height = field(line, " lineHeight=") / texelsPerUnit;
        } else if (line.starts_with("page ")) {
            const std::string_view quoted = after(line, " file=\"");
            fullPage = pngImage(assets.path(quoted.substr(0, quoted.find('"'))));
        }
    }
    if (!fullPage || height <= 0)
        throw std::runtime_error("Not a bitmap font: " + assets.path(name));
    halfPage = halved(fullPage);
}

void BitmapFont::addGlyph(std::string_view line) {
    Glyph& added = glyphs[field<unsigned>(line, " id=")];
    added.advance = field(line, " xadvance=") / texelsPerUnit;
    // A glyph without width, such as a space, only moves the pen.
    if (field(line, " width=") == 0)
        return;
    const Size texels{field(line, " width=") + 2 * PADDING, field(line, " height=") + 2 * PADDING};
    // A glyph 20 texels high at yoffset 10 becomes 22 high with its corner at 1 - 10 - 22 = -31,
    // so it spans -31 to -9, below the pen.
    const Vec2 corner{field(line, " xoffset=") - PADDING, PADDING - field(line, " yoffset=") - texels.height};
    added.source = {{field(line, " x=") - PADDING, field(line, " y=") - PADDING}, texels};
    added.box = {corner * (1 / texelsPerUnit), {texels.width / texelsPerUnit, texels.height / texelsPerUnit}};
}

const BitmapFont::Glyph& BitmapFont::glyph(char32_t character) const {
    static constexpr Glyph NOTHING;
    auto found = glyphs.find(character);
    if (found == glyphs.end() && character > U' ')
        found = glyphs.find(U'?');
    return found == glyphs.end() ? NOTHING : found->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto found = kernings.find(pairOf(first, second));
    return found == kernings.end() ? 0 : found->second;
}

const ImageRef& BitmapFont::page(float pixelsPerUnit) const {
    // At 2 texels a unit, 1 pixel a unit gives 0.5 and the half page; 1.2 gives 0.6 and the full
    // one.
    return pixelsPerUnit / texelsPerUnit < HALF_PAGE_BELOW ? halfPage : fullPage;
}

} // namespace engine
