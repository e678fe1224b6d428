#include "Window.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

using namespace engine;

namespace {

/// Leaves room for the title bar.
constexpr float SHARE_OF_SCREEN = 0.9f;
constexpr int SHORTEST_SIDE = 120;

sdl::Subsystem startVideo() {
    // Left to itself, SDL would settle for a driver that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    return {SDL_INIT_VIDEO, "No display to open a window on"};
}

/// Keeps the shape, so that the game shows what a device of that size would.
Size fitToScreen(Size size) {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0)
        return size;
    const float factor =
        std::min({1.f, SHARE_OF_SCREEN * screen.w / size.width, SHARE_OF_SCREEN * screen.h / size.height});
    return {size.width * factor, size.height * factor};
}

sdl::Owned<SDL_Window> open(Size size) {
    auto window = sdl::own(SDL_CreateWindow("Quadrello", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            static_cast<int>(size.width), static_cast<int>(size.height),
                                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
                           "Can't open a window");
    SDL_SetWindowMinimumSize(window.get(), SHORTEST_SIDE, SHORTEST_SIDE);
    return window;
}

} // namespace

Window::Window(std::optional<Size> size, Size fullSize)
    : video(startVideo()), handle(open(fitToScreen(size.value_or(fullSize)))), output(*handle, true) {
    // Only now, as making the renderer may have replaced the window.
    SDL_ShowWindow(handle.get());
    SDL_StopTextInput();
}

Size Window::pixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&output.device(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::pixelAt(int mouseX, int mouseY) const {
    int width = 0;
    SDL_GetWindowSize(handle.get(), &width, nullptr);
    return Vec2{mouseX, mouseY} * (pixels().width / width);
}

} // namespace desktop
