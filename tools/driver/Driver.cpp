/*
 * Runs the real engine and game in this process and carries out the controls' commands through
 * `Protocol`. Time moves only in `step`, which settles requests and Facebook answers before
 * advancing one frame of fixed length.
 */
#include "driver/Driver.h"

#include "backend/PushCollector.h"
#include "driver/Protocol.h"
#include "engine/Canvas.h"
#include "engine/HttpClient.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Paths.h"

#include <cmath>

// Members are made in the order the header declares them, and the engine is handed the ones before
// it, so that order matters.
Driver::Driver(const Options& options)
    : assets(engine::assetRoot()), device(assets, !options.settings.apiServerUrl.empty()),
      store(engine::storeFileIn(options.dataDirectory)),
      engine({device, device, assets, store, options.frame, options.seed}), game(options.settings),
      framesPerSecond(options.framesPerSecond) {
    engine.start(game);
}

Driver::~Driver() {
    // Stops the engine while the game, host and store it uses still exist.
    engine.stop();
}

Json Driver::execute(const Json& command) {
    return Protocol(*this).answer(command);
}

View Driver::view() {
    return View::of(*engine.upcomingScene(), device.busy);
}

void Driver::step() {
    // While paused, waiting passes no game time.
    if (engine.isPaused())
        return;
    engine.http().awaitReply();
    device.answerFacebook();
    engine.advance(engine::Seconds(1.0 / framesPerSecond));
}

void Driver::runFor(double seconds) {
    // Rounds to whole frames but runs at least one for any positive time: at 60 a second, 0.03 s
    // is 2 frames and 0.001 s is 1. Zero or less runs none.
    const long frames = seconds > 0 ? std::max(1L, std::lround(seconds * framesPerSecond)) : 0;
    for (long frame = 0; frame < frames; ++frame)
        step();
}

void Driver::saveScreenshot(const std::string& file) {
    if (!renderer)
        renderer = std::make_unique<engine::OffscreenRenderer>(engine.viewport().frame);
    engine::Canvas canvas;
    canvas.clear(engine.viewport());
    engine.draw(canvas);
    renderer->render(canvas);
    renderer->savePng(file);
}

int Driver::deliverPushes() {
    std::optional<int> delivered;
    collectPushes([&delivered](int count) { delivered = count; });
    // Replies are handed out here without `step`, so the game's clock stands still until the
    // callback brings the count.
    while (!delivered) {
        engine.http().awaitReply();
        engine.http().deliverOne();
    }
    return *delivered;
}
