/*
 * Draws a line of text through SDL_ttf as an image with more texels than the label has units. The
 * constructor opens the face at the enlarged size; setText measures the text, wraps its rendering
 * in a function and converts the size back to units. That function shares ownership of the face,
 * so an image can still be rendered after its label is gone.
 */
#include "engine/TrueTypeLabel.h"

#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"

#include <SDL_ttf.h>

#include <cmath>

namespace engine {
namespace {

/// Keeps the text sharp in a window larger than the assets were made for.
constexpr float OVERSAMPLING = 2;

std::string fileOf(std::string_view family) {
    const std::string name = std::string(family) + ".ttf";
    return assets().path(assets().hasFile(name) ? name : "Fallback.ttf");
}

} // namespace

class TrueTypeLabel::Face {
public:
    Face(const std::string& file, float pixels)
        : font(TTF_OpenFont(file.c_str(), static_cast<int>(std::lround(pixels)))) {
        if (!font)
            sdl::fail("Can't load " + file);
    }

    Size measure(const std::string& text) const {
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(font.get(), text.c_str(), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    sdl::Owned<SDL_Surface> render(const std::string& text) const {
        // Drawn in white, so that the colour given to the canvas in draw can tint it.
        return sdl::own(TTF_RenderUTF8_Blended(font.get(), text.c_str(), {255, 255, 255, 255}), "Can't draw a text");
    }

private:
    struct Library {
        Library() { TTF_Init(); }
        ~Library() { TTF_Quit(); }
    };
    struct Close {
        void operator()(TTF_Font* open) const { TTF_CloseFont(open); }
    };

    // Declared before the font, and so destroyed after it: a font has to be closed before
    // TTF_Quit. SDL_ttf counts its initialisations, so each face can hold its own.
    Library library;
    std::unique_ptr<TTF_Font, Close> font;
};

TrueTypeLabel::TrueTypeLabel(std::string text, std::string_view family, float fontSize)
    : texelsPerUnit(assets().contentScale() * OVERSAMPLING),
      face(std::make_shared<Face>(fileOf(family), fontSize * texelsPerUnit)) {
    anchor = Anchor::CENTRE;
    setText(std::move(text));
}

void TrueTypeLabel::setText(std::string text) {
    content = std::move(text);
    image = std::make_shared<Image>(
        Image{face->measure(content), [face = face, text = content] { return face->render(text); }});
    size = {image->texels.width / texelsPerUnit, image->texels.height / texelsPerUnit};
}

void TrueTypeLabel::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    canvas.part(image, {{}, image->texels}, {{}, size}, toWindow, {color, shownOpacity});
}

std::optional<Appearance> TrueTypeLabel::appearance() const {
    return Appearance{Appearance::Kind::Text, content};
}

} // namespace engine
