/*
 * Converts between UTF-8 and code points, with one table of sequence lengths serving both
 * directions. Decoding takes one sequence at a time and always moves on by at least a byte, so
 * malformed input can't stall it.
 */
#include "engine/Utf8.h"

#include <array>
#include <bit>

namespace engine {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
/// The first character that needs a sequence of each length.
constexpr std::array<char32_t, 5> FIRST_OF_LENGTH{0, 0, 0x80, 0x800, 0x10000};

// The defaults are the answer for malformed input: one byte is used up and decoding resumes at the
// next.
struct Decoded {
    char32_t character = REPLACEMENT;
    std::size_t length = 1;
};

Decoded decodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits give the length: 0xE2 is 11100010, so 3. A single one marks a
    // continuation byte, which can't come first.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
        return {lead, 1};
    if (length == 1 || length > 4 || length > text.size())
        return {};

    char32_t character = lead & (0x7FU >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return {};
        character = character << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    // Refuses overlong forms, such as C0 80 for zero, along with surrogates and values past
    // Unicode's end.
    if (character < FIRST_OF_LENGTH[length] || character > 0x10FFFF || isSurrogate)
        return {};
    return {character, length};
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto [character, length] = decodeFirst(text);
        characters += character;
        text.remove_prefix(length);
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        int length = 4;
        while (character < FIRST_OF_LENGTH[length])
            --length;
        // For U+20AC the length is 3 and the low byte of the shifted mask is E0; with the top
        // bits, 2, it makes E2.
        const unsigned leadBits = length == 1 ? 0 : 0xFF00U >> length;
        text += static_cast<char>(leadBits | character >> 6 * (length - 1));
        for (int rest = length - 2; rest >= 0; --rest)
            text += static_cast<char>(0x80 | (character >> 6 * rest & 0x3F));
    }
    return text;
}

} // namespace engine
