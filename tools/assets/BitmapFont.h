// Bitmap fonts, each painted as its drawing in art/fonts.svg says.
#pragma once

#include "assets/Template.h"
#include "assets/Typeface.h"

namespace assets {

class BitmapFont {
public:
    BitmapFont(pugi::xml_node drawing, const Library& library, const Typeface& face);

    /// Changes whenever what `write` makes would.
    Hash fingerprint() const;

    /// Writes the description and, beside it, its page.
    void write(const Path& description, const Path& page, int scale) const;

private:
    struct Glyph {
        char32_t character;
        double advance;
        std::string document;
    };

    std::string kernings(int scale) const;

    const Typeface& face;
    double lineHeight, emWidth, baseline;
    Size cell;
    std::vector<Glyph> glyphs;
};

} // namespace assets
