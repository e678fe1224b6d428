#pragma once

#include "engine/Sdl.h"

namespace bench {

/// What the game is measured against: bare SDL drawing one full-screen picture, 300 blended sprites of 85 pixels
/// (60 of them turned) and 200 small particles.
class Floor {
public:
    explicit Floor(SDL_Renderer& renderer);
    void draw();

private:
    SDL_Renderer& renderer;
    engine::sdl::Owned<SDL_Texture> background;
    engine::sdl::Owned<SDL_Texture> sprite;
    engine::sdl::Owned<SDL_Texture> particle;
};

} // namespace bench
