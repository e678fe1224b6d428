/*
 * Keeps the one game of the process and draws its frames into memory that the caller provides. The
 * order is `configure`, then `surfaceCreated`, then `draw`; tasks handed in before the start wait
 * in a list.
 */
#include "host/jni/NativeGame.h"

#include <SDL.h>

#include <ctime>
#include <stdexcept>
#include <utility>

namespace {

constexpr int bytesPerPixel = 4;

std::optional<NativeGame::Settings> configured;
std::vector<std::function<void()>> waitingTasks;
/// Never destroyed: a process runs its exit handlers on any thread, and possibly in the middle of a frame.
NativeGame* instance = nullptr;

} // namespace

NativeGame::NativeGame(const Settings& settings, engine::Size frame)
    : platform(settings.languageCode), assets(settings.assetDirectory), audio(assets),
      store(settings.dataDirectory / "store.db"), engine({platform, audio, assets, store, frame, std::time(nullptr)}),
      application(settings.game) {}

// Read when the game is made, so a call after that does not reach the running game.
void NativeGame::configure(Settings settings) {
    configured = std::move(settings);
}

void NativeGame::surfaceCreated(engine::Size frame) {
    if (frame.width < 1 || frame.height < 1)
        throw std::invalid_argument("the surface has no pixels");
    // A later surface keeps the match. Without its renderer, the next `draw` makes one of the new
    // size.
    if (instance) {
        instance->renderer.reset();
        instance->engine.resizeFrame(frame);
        return;
    }
    if (!configured)
        throw std::logic_error("configure must be called before the first surface");

    // Signals are the Java VM's business.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Owned here until `start` returns: if that throws, the game is destroyed, `instance` stays
    // null and the next surface can try again.
    auto game = std::make_unique<NativeGame>(*configured, frame);
    game->engine.start(game->application);
    instance = game.release();
    // `instance` is already set, so a task may use the game, and one that calls `whenStarted` runs
    // its own task at once.
    for (const auto& task : std::exchange(waitingTasks, {}))
        task();
}

NativeGame* NativeGame::get() {
    return instance;
}

void NativeGame::whenStarted(std::function<void()> task) {
    if (instance)
        task();
    else
        waitingTasks.push_back(std::move(task));
}

void NativeGame::draw(std::span<std::byte> pixels) {
    const engine::Size frame = engine.viewport().frame;
    const SDL_Rect area{0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)};
    const int pitch = area.w * bytesPerPixel;
    // A surface of 1080 by 1920 has a pitch of 4320 and needs 8,294,400 bytes.
    if (std::ssize(pixels) < std::ptrdiff_t{pitch} * area.h)
        throw std::invalid_argument("the pixels need a direct buffer as large as the surface");

    if (!renderer)
        renderer.emplace(frame);
    canvas.clear(engine.viewport());
    engine.draw(canvas);
    renderer->render(canvas);
    if (SDL_RenderReadPixels(&renderer->device(), &area, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0)
        engine::sdl::fail("Can't read the frame");
}
