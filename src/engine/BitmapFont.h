#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine {

class Assets;
struct Image;

/// A page of glyphs and their measures, which are in design units.
class BitmapFont {
public:
    struct Glyph {
        Rect source;
        Rect box; ///< From the pen, which runs along the top of the line.
        float advance = 0;
    };

    BitmapFont(const Assets& assets, std::string_view name);

    float lineHeight() const { return height; }
    /// A character that the font lacks gets its question mark, if it has one, or else takes no room.
    const Glyph& glyph(char32_t character) const;
    float kerning(char32_t first, char32_t second) const;
    /// The page that looks best at so many pixels a unit.
    const std::shared_ptr<const Image>& page(float pixelsPerUnit) const;

private:
    void addGlyph(std::string_view line);

    float texelsPerUnit;
    float height = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> kernings;
    std::shared_ptr<const Image> fullPage;
    std::shared_ptr<const Image> halfPage;
};

} // namespace engine
