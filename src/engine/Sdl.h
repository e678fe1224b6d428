#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// Ownership of SDL's objects, for headers that do without SDL's own.
namespace engine::sdl {

struct Destroy {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
};

template <class T>
using Owned = std::unique_ptr<T, Destroy>;

/// Throws std::runtime_error: what failed, and SDL's reason.
[[noreturn]] void fail(std::string_view what);

/// Takes over what SDL just made, or fails if it made nothing.
template <class T>
Owned<T> own(T* object, std::string_view failure) {
    if (!object)
        fail(failure);
    return Owned<T>(object);
}

/// Keeps a part of SDL running.
class Subsystem {
public:
    Subsystem(std::uint32_t flag, std::string_view failure);
    ~Subsystem();
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

private:
    std::uint32_t flag;
};

} // namespace engine::sdl
