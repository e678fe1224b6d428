#pragma once

#include "core/GameApplication.h"
#include "driver/Controls.h"
#include "driver/ScriptedHost.h"
#include "engine/KeyValueStore.h"

#include <filesystem>

namespace engine {
class OffscreenRenderer;
}

/// The real game with a scripted host, no window, no sound card and a virtual clock.
/// Once it is made, start-up has run but no frame has. The game's state is global: one driver at a time.
class Driver final : public Controls {
public:
    struct Options {
        std::filesystem::path dataDirectory;
        engine::Size frame{768, 1024};
        std::int64_t seed = 1;
        int framesPerSecond = 60;
        GameSettings settings{}; ///< Without a URL the host reports no network.
    };

    explicit Driver(const Options& options);
    ~Driver() override;

    /// A bad command is answered with {"error": ...}. A fault of the game, such as a missing asset, throws.
    Json execute(const Json& command) override;
    View view() override;
    std::string screen() override { return View::screenOf(*engine.upcomingScene()); }

    /// One frame. A request in flight is awaited first, so that runs repeat.
    void step();

    engine::Assets assets;
    ScriptedHost device;
    engine::KeyValueStore store;
    engine::Engine engine;

private:
    friend class Protocol;

    void runFor(double seconds);
    void saveScreenshot(const std::string& file);
    int deliverPushes();

    GameApplication game;
    int framesPerSecond;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};
