/*
 * Gives SDL's objects and subsystems C++ ownership, and turns failed calls into exceptions that
 * carry SDL's message.
 */
#include "engine/Sdl.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine::sdl {

void Destroy::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void Destroy::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void Destroy::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void Destroy::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void fail(std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

Subsystem::Subsystem(std::uint32_t flag, std::string_view failure) : flag(flag) {
    // When this throws, the destructor doesn't run, so a failed start is never matched by a quit.
    // SDL counts the starts of each subsystem.
    if (SDL_InitSubSystem(flag) != 0)
        fail(failure);
}

Subsystem::~Subsystem() {
    SDL_QuitSubSystem(flag);
}

} // namespace engine::sdl
