#pragma once

#include "engine/Canvas.h"
#include "engine/Image.h"

#include <map>
#include <vector>

namespace engine {

/// Turns a canvas into pixels. It makes a texture when an image is first drawn, and drops it once the image has gone.
class Renderer {
public:
    explicit Renderer(SDL_Window& window, bool waitsForDisplay = false);

    /// Draws a frame on black, without showing it.
    void render(const Canvas& canvas);
    void present();

    /// Makes the textures that are still missing, decoding their images side by side.
    void preload(const std::vector<ImageRef>& images);
    /// After the graphics context was lost: every texture is made anew from its file.
    void reload() { textures.clear(); }

    std::size_t textureCount() const { return textures.size(); }
    SDL_Renderer& device() const { return *output; }

private:
    struct Texture {
        sdl::Owned<SDL_Texture> handle;
        bool opaque = false;
        bool smooth = true;
    };

    Texture& textureOf(const ImageRef& image);
    Texture& upload(const ImageRef& image, SDL_Surface& pixels);
    SDL_Texture* prepare(const Canvas::Batch& batch);
    void draw(const Canvas::Batch& batch, const Canvas::Quad& first);

    sdl::Owned<SDL_Renderer> output;
    std::map<std::weak_ptr<const Image>, Texture, std::owner_less<>> textures;
    std::vector<int> indices; ///< Two triangles a quad, for the longest batch so far.
};

} // namespace engine
