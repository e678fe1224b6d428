/*
 * Draws each batch of a canvas with a single SDL geometry call. For a batch, draw sets the clip
 * and prepare picks the blend mode, filter and texture, which textureOf decodes and uploads if the
 * cache lacks it. The cache is keyed by weak pointers, so it doesn't keep images alive; render
 * clears out expired ones before drawing.
 */
#include "engine/Renderer.h"

#include <SDL_image.h>

#include <future>

namespace engine {
namespace {

constexpr std::array TRIANGLES{0, 1, 2, 0, 2, 3};
constexpr int CORNERS = std::tuple_size_v<Canvas::Quad>;

SDL_BlendMode blending(const Canvas::Batch& batch, bool opaqueSource) {
    if (batch.additive)
        return SDL_BLENDMODE_ADD;
    // Overwriting is enough only if neither the source nor the batch lets anything show through; a
    // faded batch must blend even when its image is opaque.
    return opaqueSource && !batch.faded ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

} // namespace

Renderer::Renderer(SDL_Window& window, bool waitsForDisplay) {
    // SDL reads this hint when the renderer is created, so it has to come first.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    output = sdl::own(SDL_CreateRenderer(&window, -1, waitsForDisplay ? SDL_RENDERER_PRESENTVSYNC : 0), "Can't draw");
    // Left to the first decoding, this would race with the others.
    IMG_Init(IMG_INIT_PNG);
}

void Renderer::render(const Canvas& canvas) {
    // Ordering by owner keeps expired keys findable in their place, so they can be erased here
    // along with their textures.
    std::erase_if(textures, [](const auto& entry) { return entry.first.expired(); });
    SDL_SetRenderDrawColor(output.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(output.get());
    for (const Canvas::Batch& batch : canvas.batches())
        draw(batch, canvas.quads()[batch.first]);
    SDL_RenderSetClipRect(output.get(), nullptr);
}

void Renderer::present() {
    SDL_RenderPresent(output.get());
}

void Renderer::preload(const std::vector<ImageRef>& images) {
    std::vector<std::pair<ImageRef, std::future<sdl::Owned<SDL_Surface>>>> decodings;
    for (const ImageRef& image : images)
        if (!textures.contains(image))
            decodings.emplace_back(image, std::async(std::launch::async, image->decode));
    // Only decoding runs on other threads; the renderer is used from the calling thread alone.
    // get() waits for its image and rethrows what its decoding threw.
    for (auto& [image, pixels] : decodings)
        upload(image, *pixels.get());
}

Renderer::Texture& Renderer::textureOf(const ImageRef& image) {
    const auto found = textures.find(image);
    return found != textures.end() ? found->second : upload(image, *image->decode());
}

Renderer::Texture& Renderer::upload(const ImageRef& image, SDL_Surface& pixels) {
    auto handle = sdl::own(SDL_CreateTextureFromSurface(output.get(), &pixels), "Can't make a texture");
    SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    // Transparency can come from an alpha channel, a palette entry or a colour key, so all three
    // must be absent.
    const bool opaque = pixels.format->Amask == 0 && !pixels.format->palette && !SDL_HasColorKey(&pixels);
    // A new entry starts with `smooth` true, which matches the linear mode set above; prepare
    // relies on the two agreeing.
    return textures[image] = {std::move(handle), opaque};
}

SDL_Texture* Renderer::prepare(const Canvas::Batch& batch) {
    if (!batch.image) {
        SDL_SetRenderDrawBlendMode(output.get(), blending(batch, true));
        return nullptr;
    }
    Texture& texture = textureOf(batch.image);
    SDL_SetTextureBlendMode(texture.handle.get(), blending(batch, texture.opaque));
    if (texture.smooth != batch.smooth) {
        SDL_RenderFlush(output.get()); // The filter would also change for what is queued.
        SDL_SetTextureScaleMode(texture.handle.get(), batch.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        texture.smooth = batch.smooth;
    }
    return texture.handle.get();
}

void Renderer::draw(const Canvas::Batch& batch, const Canvas::Quad& first) {
    const auto count = static_cast<int>(batch.count);
    // Grows the shared index list only when a batch is longer than any before it. Quad 1 adds 4,
    // 5, 6, 4, 6, 7.
    for (std::size_t quad = indices.size() / TRIANGLES.size(); quad < batch.count; ++quad)
        for (const int corner : TRIANGLES)
            indices.push_back(static_cast<int>(quad) * CORNERS + corner);

    const auto [left, top, right, bottom] = batch.clip;
    // SDL wants a width and height: edges 10, 20, 110, 70 become 10, 20, 100, 50.
    const SDL_Rect clip{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(output.get(), &clip);

    constexpr int STRIDE = sizeof(Canvas::Vertex);
    // The quads lie one after another, so SDL can step through the whole batch from the first
    // vertex by the stride.
    const Canvas::Vertex& vertex = first.front();
    SDL_RenderGeometryRaw(output.get(), prepare(batch), &vertex.place.x, STRIDE,
                          reinterpret_cast<const SDL_Color*>(&vertex.color), STRIDE, &vertex.sample.x, STRIDE,
                          count * CORNERS, indices.data(), count * static_cast<int>(TRIANGLES.size()), sizeof(int));
}

} // namespace engine
