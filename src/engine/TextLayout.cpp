/*
 * Breaks a text into lines, finds how far it must shrink to fit its room, and places a box for
 * each glyph that has a width. The constructor does it all: breakLines cuts the decoded text, the
 * shrink loop cuts it again with a wider limit after each step, and a pen then walks the accepted
 * lines. Measuring is done in unshrunk font units, and shrink is multiplied in at the end.
 */
#include "engine/TextLayout.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
/// Smaller text may need fewer lines, so wrapped text shrinks in steps and is broken anew at each.
constexpr float SHRINK_STEP = 0.96f;

using Text = std::u32string_view;

// The lines are views into the text that was broken, so they must not outlive it.
struct Paragraphs {
    std::vector<Text> lines;
    Size size;
};

float limitOf(float length) {
    return length > 0 ? length : UNLIMITED;
}

// A line's first character has no left neighbour, so kerning across a break is not counted.
float kerningBefore(const BitmapFont& font, Text line, std::size_t index) {
    return index == 0 ? 0 : font.kerning(line[index - 1], line[index]);
}

float widthOf(const BitmapFont& font, Text line) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        width += kerningBefore(font, line, i) + font.glyph(line[i]).advance;
    return width;
}

/// How many characters of a text make its first line.
std::size_t firstLineLength(const BitmapFont& font, Text text, float limit, bool breaksAnywhere) {
    std::size_t lastWordEnd = 0;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n')
            return i;
        width += kerningBefore(font, text, i) + font.glyph(text[i]).advance;
        if (i == 0)
            continue;
        // A space never forces a break and may overhang the limit. With a limit of 3 and
        // characters 1 wide, "ab cd" overflows at c and gives 2, the end of "ab".
        if (text[i] == U' ') {
            if (text[i - 1] != U' ')
                lastWordEnd = i;
        } else if (width > limit && (lastWordEnd > 0 || breaksAnywhere)) {
            return lastWordEnd > 0 ? lastWordEnd : i;
        }
    }
    return text.size();
}

Paragraphs breakLines(const BitmapFont& font, Text text, float limit, bool breaksAnywhere) {
    Paragraphs broken;
    while (true) {
        const Text line = text.substr(0, firstLineLength(font, text, limit, breaksAnywhere));
        broken.lines.push_back(line);
        broken.size = {std::max(broken.size.width, widthOf(font, line)), broken.size.height + font.lineHeight()};
        text.remove_prefix(line.size());
        if (text.empty())
            return broken;
        // A newline takes only itself away, so a text that ends in one gets an empty last line. A
        // wrap happens just before a character that is no space, so the search finds one.
        text.remove_prefix(text.front() == U'\n' ? 1 : text.find_first_not_of(U' '));
    }
}

float indentOf(Align align, float spareWidth) {
    return align == Align::Left ? 0 : align == Align::Centre ? spareWidth / 2 : spareWidth;
}

} // namespace

TextLayout::TextLayout(std::shared_ptr<const BitmapFont> typeface, std::string_view text, const TextStyle& style)
    : font(std::move(typeface)) {
    const std::u32string characters = decodeUtf8(text);
    const float scale = style.scale > 0 ? style.scale : 1;
    const Size room{limitOf(style.fit.width) / scale, limitOf(style.fit.height) / scale};
    const float wrap = style.wrap > 0 ? std::min(style.wrap / scale, room.width) : UNLIMITED;

    Paragraphs broken;
    while (true) {
        broken = breakLines(*font, characters, wrap / shrink, style.breaksAnywhere);
        // The floor of 1 keeps an empty text from dividing by zero.
        const float fitting = std::min(room.width / std::max(broken.size.width, 1.f), room.height / broken.size.height);
        // At shrink 1, a fitting of 0.97 is accepted as it is, while 0.9 is below 0.96 and leads
        // to a new break at wrap / 0.96. Without a wrap the lines can't change, so one pass is
        // enough.
        if (fitting >= shrink * SHRINK_STEP || wrap == UNLIMITED) {
            shrink = std::min(shrink, fitting);
            break;
        }
        shrink *= SHRINK_STEP;
    }
    size = {broken.size.width * shrink, broken.size.height * shrink};

    Vec2 pen{0, broken.size.height};
    for (const Text line : broken.lines) {
        pen.x = indentOf(style.align, broken.size.width - widthOf(*font, line));
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto& [source, box, advance] = font->glyph(line[i]);
            pen.x += kerningBefore(*font, line, i);
            if (box.size.width > 0)
                glyphs.push_back(
                    {source, {(pen + box.origin) * shrink, {box.size.width * shrink, box.size.height * shrink}}});
            pen.x += advance;
        }
        pen.y -= font->lineHeight();
    }
}

} // namespace engine
