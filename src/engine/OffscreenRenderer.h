#pragma once

#include "engine/Renderer.h"

#include <string>

namespace engine {

/// What an offscreen renderer draws on: a window that needs no display.
class OffscreenWindow {
protected:
    explicit OffscreenWindow(Size pixels);

    sdl::Subsystem video;
    sdl::Owned<SDL_Window> window;
};

/// Draws without a display: with OpenGL where there is one, else in software.
class OffscreenRenderer : private OffscreenWindow, public Renderer {
public:
    explicit OffscreenRenderer(Size pixels) : OffscreenWindow(pixels), Renderer(*window) {}

    /// Both read the frame last rendered. Pixels count from its top-left corner.
    void savePng(const std::string& path) const;
    Color pixel(int x, int y) const;
};

} // namespace engine
