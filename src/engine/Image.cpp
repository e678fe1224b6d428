/*
 * Makes recipes for images from PNG files and from other recipes. Only the sizes are worked out up
 * front; pixels are decoded when a caller invokes `decode`. A halved image holds on to its
 * original and decodes that in full before averaging it.
 */
#include "engine/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

constexpr int CHANNELS = 4;

Size pngSize(const std::string& file) {
    // Laid out like the start of a PNG file, so that one read fills it: 16 bytes up to the first
    // chunk's name, then the big-endian width and height.
    struct {
        std::array<char, 16> signatureAndChunkName;
        Uint32 width;
        Uint32 height;
    } header{};
    if (!std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::string_view(&header.signatureAndChunkName[1], 3) != "PNG")
        throw std::runtime_error("Not a PNG image: " + file);
    return {static_cast<float>(SDL_SwapBE32(header.width)), static_cast<float>(SDL_SwapBE32(header.height))};
}

/// Beyond the last row or column, that one repeats.
Uint8* pixelAt(const SDL_Surface& surface, int x, int y) {
    const std::ptrdiff_t column = std::min(x, surface.w - 1);
    const std::ptrdiff_t row = std::min(y, surface.h - 1);
    return static_cast<Uint8*>(surface.pixels) + row * surface.pitch + column * CHANNELS;
}

sdl::Owned<SDL_Surface> averageFours(SDL_Surface& original) {
    constexpr std::string_view FAILURE = "Can't halve an image";
    // Conversion guarantees the four bytes per pixel that pixelAt counts on.
    const auto whole = sdl::own(SDL_ConvertSurfaceFormat(&original, SDL_PIXELFORMAT_ARGB8888, 0), FAILURE);
    auto half =
        sdl::own(SDL_CreateRGBSurfaceWithFormat(0, (whole->w + 1) / 2, (whole->h + 1) / 2, 0, SDL_PIXELFORMAT_ARGB8888),
                 FAILURE);
    for (int y = 0; y < half->h; ++y)
        for (int x = 0; x < half->w; ++x) {
            // A width of 5 halves to 3, and the last column then reads x = 4 and x = 5, which
            // pixelAt brings back to 4.
            const std::array four{pixelAt(*whole, 2 * x, 2 * y), pixelAt(*whole, 2 * x + 1, 2 * y),
                                  pixelAt(*whole, 2 * x, 2 * y + 1), pixelAt(*whole, 2 * x + 1, 2 * y + 1)};
            Uint8* mean = pixelAt(*half, x, y);
            // Adding 2 rounds to the nearest value: 1, 1, 2 and 2 give 8 / 4 = 2.
            for (int i = 0; i < CHANNELS; ++i)
                mean[i] = static_cast<Uint8>((four[0][i] + four[1][i] + four[2][i] + four[3][i] + 2) / 4);
        }
    return half;
}

} // namespace

ImageRef pngImage(const std::string& file) {
    return std::make_shared<Image>(
        Image{pngSize(file), [file] { return sdl::own(IMG_Load(file.c_str()), "Can't load " + file); }});
}

ImageRef halved(const ImageRef& original) {
    // Rounded up to match the halved surface: 5 texels become 6, so each of its 3 columns spans
    // exactly 2.
    const Size even{2 * std::ceil(original->texels.width / 2), 2 * std::ceil(original->texels.height / 2)};
    return std::make_shared<Image>(Image{even, [original] { return averageFours(*original->decode()); }});
}

} // namespace engine
