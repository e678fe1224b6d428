/*
 * Renders into an SDL window that needs no display and reads the pixels back, as a PNG or one at a
 * time. The window and SDL's video are set up in the base class OffscreenWindow, so they exist
 * before Renderer receives the window.
 */
#include "engine/OffscreenRenderer.h"

#include <SDL_image.h>

namespace engine {
namespace {

constexpr std::string_view READ_FAILURE = "Can't read the frame";

sdl::Subsystem startOffscreenVideo() {
    // Hints come before the video starts, as SDL picks its driver then. The override priority
    // beats an environment variable; plain SDL_SetHint does not.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Nobody reads the events that SDL would turn signals into.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return {SDL_INIT_VIDEO, "Can't start drawing"};
}

} // namespace

OffscreenWindow::OffscreenWindow(Size pixels)
    : video(startOffscreenVideo()),
      window(sdl::own(SDL_CreateWindow("", 0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height), 0),
                      "Can't make a frame")) {}

void OffscreenRenderer::savePng(const std::string& path) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&device(), &width, &height);
    const auto frame =
        sdl::own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, SDL_PIXELFORMAT_RGB24), READ_FAILURE);
    // The surface's own pitch is passed because rows may be padded beyond 3 bytes a pixel.
    if (SDL_RenderReadPixels(&device(), nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels, frame->pitch) != 0)
        sdl::fail(READ_FAILURE);
    if (IMG_SavePNG(frame.get(), path.c_str()) != 0)
        sdl::fail("Can't write " + path);
}

Color OffscreenRenderer::pixel(int x, int y) const {
    const SDL_Rect place{x, y, 1, 1};
    SDL_Color found{};
    if (SDL_RenderReadPixels(&device(), &place, SDL_PIXELFORMAT_RGBA32, &found, sizeof found) != 0)
        sdl::fail(READ_FAILURE);
    return {found.r, found.g, found.b};
}

} // namespace engine
