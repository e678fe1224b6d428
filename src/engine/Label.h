#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

class BitmapFont;
struct TextLayout;

enum class Align { Left, Centre, Right };

struct TextStyle {
    float scale = 1; ///< Becomes the node's scale.
    Color color{};
    /// Lines break at this width, in design units after `scale`; 0 never wraps. A longer word overflows.
    float wrap = 0;
    /// Text that would be wider or higher than this (after `scale`; 0 is no limit) is shrunk until it fits.
    Size fit{};
    Align align = Align::Centre;
    bool breaksAnywhere = false; ///< Wraps inside a word that is longer than the line.
    std::string_view font = "Font.fnt";
};

/// UTF-8 text in a bitmap font, anchored at its centre. Its size is that of the text, unscaled.
class Label : public Node {
public:
    explicit Label(std::string text, const TextStyle& style = {});

    void setText(std::string text);
    const std::string& text() const { return content; }
    /// Replaces the style's `fit`, for a text whose room is known only once it is placed. Gives the factor by which the
    /// text shrank to fit, 1 when it did not.
    float fitInto(Size room);

    void draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const override;
    std::optional<Appearance> appearance() const override;

private:
    void layOut(std::shared_ptr<const BitmapFont> font);

    std::string content;
    TextStyle style;
    std::shared_ptr<const TextLayout> layout;
};

inline Ref<Label> label(std::string text, const TextStyle& style = {}) {
    return make<Label>(std::move(text), style);
}

} // namespace engine
