#pragma once

#include "engine/BitmapFont.h"
#include "engine/Label.h"

#include <vector>

namespace engine {

/// A text broken into lines and set in its font, before the label's scale.
struct TextLayout {
    TextLayout(std::shared_ptr<const BitmapFont> font, std::string_view text, const TextStyle& style);

    struct PlacedGlyph {
        Rect source;
        Rect box; ///< From the text's bottom-left corner.
    };

    std::shared_ptr<const BitmapFont> font;
    std::vector<PlacedGlyph> glyphs;
    Size size;
    float shrink = 1; ///< What made the text fit. The boxes and the size include it.
};

} // namespace engine
