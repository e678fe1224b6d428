#pragma once

#include "engine/Renderer.h"

#include <optional>

namespace desktop {

/// The game's resizable window.
class Window {
public:
    /// Of `size`, or else of `fullSize`: the largest of that shape that suits the screen, up to that size.
    Window(std::optional<engine::Size> size, engine::Size fullSize);

    engine::Size pixels() const;
    /// On a high-DPI screen the mouse counts in larger units than pixels.
    engine::Vec2 pixelAt(int mouseX, int mouseY) const;

    engine::Renderer& renderer() { return output; }

private:
    engine::sdl::Subsystem video;
    engine::sdl::Owned<SDL_Window> handle;
    engine::Renderer output;
};

} // namespace desktop
