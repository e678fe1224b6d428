/*
 * Draws a picture whole, or cut into nine parts that stretch to a given size. Both kinds of node
 * hold a shared picture obtained from the assets by name, and pass it to the canvas with their
 * colour and opacity.
 */
#include "engine/Sprite.h"

#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"

#include <algorithm>

namespace engine {
namespace {

/// Where the three parts of an edge begin and end.
std::array<float, 4> cuts(float length, float corner) {
    // With corner 15, a length of 100 is cut at 0, 15, 85, 100. A length of 20 limits the corner
    // to 10 and gives 0, 10, 10, 20, so the middle vanishes and the corners don't overlap.
    corner = std::min(corner, length / 2);
    return {0, corner, length - corner, length};
}

} // namespace

Sprite::Sprite(std::string_view name) {
    anchor = Anchor::CENTRE;
    setImage(name);
}

void Sprite::setImage(std::string_view name) {
    if (!picture || picture->name != name)
        picture = assets().picture(name);
    // Taken even when the picture stays, so a size set by someone else is undone.
    size = picture->size;
}

const std::string& Sprite::image() const {
    return picture->name;
}

void Sprite::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    // Applied before toWindow, it turns x into width - x: in a picture 40 wide, 10 becomes 30, and
    // the box stays where it was.
    const Transform mirror{{-1, 0}, {0, 1}, {picture->size.width, 0}};
    canvas.picture(*picture, mirrored ? toWindow * mirror : toWindow,
                   {.color = color, .opacity = shownOpacity, .smooth = smooth});
}

std::optional<Appearance> Sprite::appearance() const {
    return Appearance{Appearance::Kind::Image, picture->name};
}

NinePartImage::NinePartImage(std::string_view name, Size stretchedSize) : picture(assets().picture(name)) {
    anchor = Anchor::CENTRE;
    size = stretchedSize;
}

void NinePartImage::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    const Size third{picture->source.size.width / 3, picture->source.size.height / 3};
    const auto xs = cuts(size.width, picture->box.size.width / 3);
    const auto ys = cuts(size.height, picture->box.size.height / 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Rows of the box count from the bottom, those of the source from the top, so row 0
            // takes the source's last third.
            const Rect source{picture->source.origin + Vec2{third.width * column, third.height * (2 - row)}, third};
            const Rect box{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            canvas.part(picture->image, source, box, toWindow, {color, shownOpacity});
        }
}

} // namespace engine
