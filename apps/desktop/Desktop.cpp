#include "Desktop.h"

#include "Indicators.h"
#include "core/DataCache.h"
#include "engine/Paths.h"
#include "match/GameScene.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <utility>

namespace desktop {

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

/// The screen that the game believes it has, unless --frame names another. However small the window, it gets the
/// large device's layout and art.
constexpr Size TABLET{768, 1024};

constexpr auto FRAME_TIME = std::chrono::nanoseconds(1'000'000'000 / 60);
/// After a stall the game goes on where it was, rather than skipping what the player should see.
constexpr Seconds LONGEST_STEP{0.1};
constexpr int MINIMISED_WAIT_MS = 250;

volatile std::sig_atomic_t toldToEnd = 0;

/// The end of a desktop session, a closed terminal, Ctrl-C and kill all end the game as closing its window does.
void endWhenTold() {
    struct sigaction action {};
    action.sa_handler = [](int) { toldToEnd = 1; };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

/// Leaving a local match keeps it to be continued, as its Exit button does.
void keepMatch() {
    if (GameScene* match = DataCache::getGameScene())
        match->saveForExit();
}

/// Xlib ends the program when the display goes away, as it does when the player logs out of the desktop. It does so
/// inside SDL's calls, where the game stands between two steps, so the match can be kept then too.
bool waitingOnTheDisplay = false;

void keepMatchOnExit() {
    if (std::exchange(waitingOnTheDisplay, false))
        keepMatch();
}

/// Runs one of SDL's calls that may find the display gone.
template <class Call>
auto onTheDisplay(Call call) {
    static const int registered = std::atexit(keepMatchOnExit);
    (void)registered;
    waitingOnTheDisplay = true;
    const auto result = call();
    waitingOnTheDisplay = false;
    return result;
}

} // namespace

Desktop::Desktop(const DataDirectory& data, const Options& options, const GameSettings& settings)
    : store(data.storeFile()), window(options.frame, TABLET), assets(assetRoot()), audio(assets),
      host(!settings.apiServerUrl.empty()),
      engine({host, audio, assets, store, options.frame.value_or(TABLET), std::time(nullptr)}), game(settings) {}

Desktop::~Desktop() {
    engine.stop();
}

void Desktop::run() {
    endWhenTold();
    engine.start(game);
    Clock::time_point previous = Clock::now();
    Clock::time_point due = previous;
    while (!host.wantsToQuit() && !toldToEnd) {
        if (engine.isPaused())
            onTheDisplay([] { return SDL_WaitEventTimeout(nullptr, MINIMISED_WAIT_MS); });
        for (SDL_Event event; onTheDisplay([&] { return SDL_PollEvent(&event); });)
            handle(event);
        if (engine.isPaused())
            continue;

        const Clock::time_point now = Clock::now();
        advance(std::min<Seconds>(now - previous, LONGEST_STEP));
        previous = now;
        draw();
        due = std::max(due + FRAME_TIME, Clock::now());
        std::this_thread::sleep_until(due);
    }
    keepMatch();
}

void Desktop::handle(const SDL_Event& event) {
    input.yieldToHost();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.mouseDown(pointAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.mouseUp(pointAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION: input.mouseMove(pointAt(event.motion.x, event.motion.y)); break;
    case SDL_KEYDOWN: input.keyDown(event.key.keysym.sym, event.key.repeat != 0); break;
    case SDL_TEXTINPUT: input.type(event.text.text); break;
    case SDL_WINDOWEVENT: handle(event.window); break;
    case SDL_RENDER_DEVICE_RESET: window.renderer().reload(); break;
    case SDL_QUIT: host.quit(); break;
    default: break;
    }
}

void Desktop::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: engine.pause(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        engine.resume();
        pushes.postpone();
        break;
    default: break;
    }
}

void Desktop::advance(Seconds elapsed) {
    clock += elapsed;
    host.deliverEvents();
    pushes.update(elapsed);
    engine.advance(elapsed);
    input.yieldToHost();
}

void Desktop::draw() {
    canvas.clear(viewport());
    engine.draw(canvas);
    if (const Dialog* dialog = host.dialog())
        dialog->draw(canvas);
    else if (host.isLoading())
        drawLoadingIndicator(canvas, clock);
    else if (const Ref<TextBox> box = engine.openTextBox())
        drawTypingBar(canvas, *box, shownPart(), clock);

    Renderer& renderer = window.renderer();
    renderer.preload(assets.sheetImages());
    onTheDisplay([&] {
        renderer.render(canvas);
        renderer.present();
        return true;
    });
}

/// What the game's own screen shows of the design.
Rect Desktop::shownPart() const {
    const auto& [frame, design, pixelsPerUnit] = engine.viewport();
    const Size size{std::min(design.width, frame.width / pixelsPerUnit),
                    std::min(design.height, frame.height / pixelsPerUnit)};
    return {design.centre() - size.centre(), size};
}

/// A window can be dragged to any shape, so it gets bars rather than lose any of that part.
Viewport Desktop::viewport() const {
    return Viewport::fill(window.pixels(), engine.viewport().design, shownPart().size);
}

Vec2 Desktop::pointAt(int mouseX, int mouseY) const {
    return viewport().toDesign(window.pixelAt(mouseX, mouseY));
}

} // namespace desktop
