#include "bench/Floor.h"

#include "engine/Paths.h"
#include "engine/Random.h"

#include <SDL_image.h>

namespace bench {
namespace {

engine::sdl::Owned<SDL_Texture> load(SDL_Renderer& renderer, const char* name) {
    const std::string file = engine::assetRoot() / "iphonehd" / name;
    auto texture = engine::sdl::own(IMG_LoadTexture(&renderer, file.c_str()), file);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

} // namespace

Floor::Floor(SDL_Renderer& renderer)
    : renderer(renderer), background(load(renderer, "FondoModos.png")), sprite(load(renderer, "CuadradoRojo.png")),
      particle(load(renderer, "ParticleStar.png")) {}

void Floor::draw() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&renderer, &width, &height);
    engine::Random random;
    const auto somewhere = [&](float side) {
        return SDL_FRect{static_cast<float>(random.fraction() * (width - side)),
                         static_cast<float>(random.fraction() * (height - side)), side, side};
    };

    SDL_RenderClear(&renderer);
    SDL_RenderCopy(&renderer, background.get(), nullptr, nullptr);
    for (int i = 0; i < 300; ++i) {
        const SDL_FRect place = somewhere(85);
        SDL_RenderCopyExF(&renderer, sprite.get(), nullptr, &place, i < 240 ? 0 : i, nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < 200; ++i) {
        const SDL_FRect place = somewhere(16);
        SDL_RenderCopyF(&renderer, particle.get(), nullptr, &place);
    }
}

} // namespace bench
