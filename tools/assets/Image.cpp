/*
 * Moves pixels between SVG documents, PNG files and texture sheets. Drawing goes through librsvg
 * onto a cairo surface, whose premultiplied colours are then converted to the straight alpha used
 * everywhere else here. PNG files are read and written with libpng's simplified interface. The
 * remaining methods measure, recolour and copy pixels in memory, and failures of the libraries are
 * thrown as exceptions.
 */
#include "assets/Image.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace assets {
namespace {

constexpr int BleedDistance = 3;

Pixel unpremultiplied(std::uint32_t argb) {
    const unsigned alpha = argb >> 24;
    // Clear pixels hold no colour to recover, and dividing by their alpha would be a division by
    // zero.
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        // Adding half of alpha rounds to the nearest value: 64 stored at alpha 128 gives (16320 +
        // 64) / 128 = 128. The limit keeps a channel larger than its alpha from wrapping around.
        return static_cast<std::uint8_t>(std::min(255u, ((argb >> shift & 255) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

void drawSvg(std::string_view document, cairo_surface_t* surface, const RsvgRectangle& viewport) {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface), cairo_destroy);
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!svg || !rsvg_handle_render_document(svg.get(), context.get(), &viewport, &error)) {
        // Takes ownership of the error, which may be null. The exception copies the message before
        // it is freed.
        const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
        throw std::runtime_error(error ? error->message : "cannot be drawn");
    }
    // cairo may hold back drawing until a flush, and the caller reads the memory directly.
    cairo_surface_flush(surface);
}

png_image pngHeader() {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    return header;
}

} // namespace

Image Image::render(std::string_view document, Size size, int scale) {
    // Rounds up so that no part of a unit is lost: 33.4 units at scale 2 are 66.8, so 67 pixels.
    Image image(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)));
    std::vector<std::uint32_t> argb(image.pixels.size());
    // The surface draws into `argb` without owning it, so the vector must be declared first to
    // outlive it.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32,
                                            image.columns, image.rows, image.columns * 4),
        cairo_surface_destroy);
    drawSvg(document, surface.get(), {0, 0, static_cast<double>(image.columns), static_cast<double>(image.rows)});
    std::ranges::transform(argb, image.pixels.begin(), unpremultiplied);
    return image;
}

Image Image::load(const Path& png) {
    png_image header = pngHeader();
    if (!png_image_begin_read_from_file(&header, png.c_str()))
        throw SourceError(png, header.message);
    // Set between the two read calls, this makes libpng convert whatever the file holds to four
    // bytes a pixel, in the order of Pixel's fields.
    header.format = PNG_FORMAT_RGBA;
    Image image(header.width, header.height);
    if (!png_image_finish_read(&header, nullptr, image.pixels.data(), 0, nullptr))
        throw SourceError(png, header.message);
    return image;
}

void Image::save(const Path& png) const {
    // A picture without transparency is stored as RGB, with no alpha channel.
    const bool opaque = std::ranges::all_of(pixels, [](Pixel pixel) { return pixel.alpha == 255; });
    std::vector<std::uint8_t> rgb;
    if (opaque)
        for (const Pixel pixel : pixels)
            rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});

    png_image header = pngHeader();
    header.width = columns;
    header.height = rows;
    header.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    header.flags = PNG_IMAGE_FLAG_FAST; // unfiltered rows are larger, but quicker to decode
    // An upper bound for the buffer. The write replaces it with the number of bytes used, and only
    // those reach the file.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
    std::string bytes(size, '\0');
    const void* samples = opaque ? static_cast<const void*>(rgb.data()) : pixels.data();
    if (!png_image_write_to_memory(&header, bytes.data(), &size, false, samples, 0, nullptr))
        throw SourceError(png, header.message);
    writeFile(png, {bytes.data(), size});
}

Rect Image::visibleBounds() const {
    // The bounds start inside out, so the first visible pixel sets them all. `right` stays 0 only
    // if there was none. A single visible pixel at (5, 5) of a 10 by 10 image gives a 3 by 3
    // rectangle at (4, 4).
    int left = columns, top = rows, right = 0, bottom = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (at(x, y).alpha > 0) {
                left = std::min(left, std::max(x - 1, 0));
                top = std::min(top, std::max(y - 1, 0));
                right = std::max(right, std::min(x + 2, columns));
                bottom = std::min(y + 2, rows);
            }
    return right == 0 ? Rect{} : Rect{left, top, right - left, bottom - top};
}

void Image::bleed() {
    // Grows the coloured area a ring at a time. In the working copy, alpha is the weight of a pixel's colour.
    Image known = *this;
    for (int ring = 0; ring < BleedDistance; ++ring) {
        // Each ring reads from a snapshot. Reading `known` would let colours set in this ring
        // spread on in scan order, further right and down than left and up.
        const Image before = known;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                if (before.at(x, y).alpha > 0)
                    continue;
                int red = 0, green = 0, blue = 0, weight = 0;
                for (int v = std::max(y - 1, 0); v <= std::min(y + 1, rows - 1); ++v)
                    for (int u = std::max(x - 1, 0); u <= std::min(x + 1, columns - 1); ++u) {
                        const Pixel near = before.at(u, v);
                        red += near.red * near.alpha;
                        green += near.green * near.alpha;
                        blue += near.blue * near.alpha;
                        weight += near.alpha;
                    }
                if (weight == 0)
                    continue;
                // An average weighted by alpha: reds of 200 at alpha 255 and 100 at alpha 51 give
                // 56100 / 306 = 183.
                const auto mean = [weight](int sum) { return static_cast<std::uint8_t>(sum / weight); };
                at(x, y) = known.at(x, y) = {mean(red), mean(green), mean(blue), 0};
                // The image keeps alpha 0, so the pixel stays invisible, while the 1 in the
                // working copy makes it a source for the next ring.
                known.at(x, y).alpha = 1;
            }
    }
}

void Image::paste(const Image& source, Rect part, int x, int y, int extrusion) {
    // An empty part would also give clamp an upper limit of -1, below its lower one, which is
    // undefined.
    if (part.empty())
        return;
    // With a width of 4 and an extrusion of 1, u runs from -1 to 4 and reads columns 0, 0, 1, 2,
    // 3, 3. The target needs that much room on each side, as `at` checks no bounds.
    for (int v = -extrusion; v < part.height + extrusion; ++v)
        for (int u = -extrusion; u < part.width + extrusion; ++u)
            at(x + u, y + v) =
                source.at(part.x + std::clamp(u, 0, part.width - 1), part.y + std::clamp(v, 0, part.height - 1));
}

} // namespace assets
