// The display face, as installed on this machine. All measures are in ems, with y upwards.
#pragma once

#include "assets/Support.h"

#include <hb.h>

#include <memory>

namespace assets {

class Typeface {
public:
    static constexpr const char* Family = "Dosis";
    static constexpr const char* Style = "ExtraBold";

    /// Where an outline is drawn: its origin, and the size of an em across and down.
    struct Placement {
        double x, y, across, down;
    };

    Typeface();

    const Path& file() const { return path; }
    bool has(char32_t character) const { return glyph(character) != 0; }
    double capitalHeight() const;
    double advance(char32_t character) const;
    double kerning(char32_t first, char32_t second) const;

    /// SVG path data.
    std::string outline(char32_t character, Placement placement) const;

private:
    hb_codepoint_t glyph(char32_t character) const;

    Path path;
    std::shared_ptr<hb_font_t> font;
    double em;
};

} // namespace assets
