#pragma once

#include "engine/Geometry.h"
#include "engine/Sdl.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The recipe for a texture. It holds no pixels: a renderer asks for them when it needs them, which a headless run
/// never does, and keeps its texture for as long as the image lives.
struct Image {
    /// The extent in which parts of the image are measured, from its top-left corner.
    Size texels;
    /// Gives the pixels: without an alpha channel, if they are all opaque.
    std::function<sdl::Owned<SDL_Surface>()> decode;
};

using ImageRef = std::shared_ptr<const Image>;

/// Reads no more than the file's header.
ImageRef pngImage(const std::string& file);

/// A copy at half the resolution, whose parts are measured like the original's.
ImageRef halved(const ImageRef& original);

} // namespace engine
