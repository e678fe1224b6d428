/*
 * Keeps a glyph layout in step with a text and its style. Whatever changes either lays the text
 * out afresh and takes the node's size from the result, so drawing only walks finished glyphs.
 */
#include "engine/Label.h"

#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/TextLayout.h"

namespace engine {

Label::Label(std::string text, const TextStyle& textStyle) : content(std::move(text)), style(textStyle) {
    anchor = Anchor::CENTRE;
    scale = style.scale;
    color = style.color;
    layOut(assets().font(style.font));
}

void Label::setText(std::string text) {
    if (text == content)
        return;
    content = std::move(text);
    // Reuses the font of the current layout; only the constructor looks one up by name.
    layOut(layout->font);
}

float Label::fitInto(Size room) {
    style.fit = room;
    layOut(layout->font);
    return layout->shrink;
}

void Label::layOut(std::shared_ptr<const BitmapFont> font) {
    layout = std::make_shared<TextLayout>(std::move(font), content, style);
    size = layout->size;
}

void Label::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    // At 2 pixels per unit, text shrunk by 0.5 asks for the page for 1.
    const auto& page = layout->font->page(canvas.pixelsPerUnit(toWindow) * layout->shrink);
    for (const auto& [source, box] : layout->glyphs)
        canvas.part(page, source, box, toWindow, {color, shownOpacity});
}

std::optional<Appearance> Label::appearance() const {
    return Appearance{Appearance::Kind::Text, content};
}

} // namespace engine
