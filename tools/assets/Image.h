// Pixels with straight alpha, and the few things the builder does to them.
#pragma once

#include "assets/Template.h"

namespace assets {

struct Pixel {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width == 0 || height == 0; }
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = {})
        : columns(width), rows(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    /// Draws an SVG document of the given size in units, stretched to whole pixels.
    static Image render(std::string_view document, Size size, int scale);
    static Image load(const Path& png);
    void save(const Path& png) const;

    int width() const { return columns; }
    int height() const { return rows; }
    Pixel& at(int x, int y) { return pixels[y * columns + x]; }
    const Pixel& at(int x, int y) const { return pixels[y * columns + x]; }

    /// What is not transparent, with a clear pixel around it for filtering to fade into.
    Rect visibleBounds() const;

    /// Gives transparent pixels the colour of their neighbours, so that filtering leaves no dark fringe.
    void bleed();

    /// Copies part of another image to (x, y), and repeats its edges `extrusion` pixels outwards.
    void paste(const Image& source, Rect part, int x, int y, int extrusion);

private:
    int columns = 0, rows = 0;
    std::vector<Pixel> pixels;
};

} // namespace assets
