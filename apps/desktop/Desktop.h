#pragma once

#include "DataDirectory.h"
#include "Input.h"
#include "Options.h"
#include "PushPoller.h"
#include "Window.h"
#include "core/GameApplication.h"
#include "engine/Assets.h"
#include "engine/KeyValueStore.h"
#include "engine/MixerAudio.h"

namespace desktop {

/// The game in a window: its devices, and the loop that feeds it events and time.
class Desktop {
public:
    Desktop(const DataDirectory& data, const Options& options, const GameSettings& settings);
    ~Desktop();

    /// Until the player, a signal or the game ends it. A local match is then saved, to be continued.
    void run();

private:
    void handle(const SDL_Event& event);
    void handle(const SDL_WindowEvent& event);
    void advance(engine::Seconds elapsed);
    void draw();

    engine::Rect shownPart() const;
    engine::Viewport viewport() const;
    engine::Vec2 pointAt(int mouseX, int mouseY) const;

    engine::KeyValueStore store;
    Window window;
    engine::Assets assets;
    engine::MixerAudio audio;
    DesktopHost host;
    engine::Engine engine;
    GameApplication game;
    Input input{engine, host};
    PushPoller pushes;
    engine::Canvas canvas;
    engine::Seconds clock{};
};

} // namespace desktop
