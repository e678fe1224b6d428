#pragma once

#include "core/GameApplication.h"
#include "engine/Assets.h"
#include "engine/KeyValueStore.h"
#include "engine/MixerAudio.h"
#include "engine/OffscreenRenderer.h"
#include "host/jni/JniPlatform.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

/// The game and its devices inside a Java process. The first surface makes it, and it lasts as long as the process.
class NativeGame {
public:
    struct Settings {
        std::string assetDirectory;
        std::filesystem::path dataDirectory;
        std::string languageCode;
        GameSettings game;
    };

    NativeGame(const Settings& settings, engine::Size frame);

    static void configure(Settings settings);
    /// Starts the game the first time; after that, only its graphics are made anew.
    static void surfaceCreated(engine::Size frame);

    /// Null before the first surface.
    static NativeGame* get();
    /// Now or, for what the host learns before its first surface and must not lose, right after the start.
    static void whenStarted(std::function<void()> task);

    /// Fills the frame's pixels: RGBA, top row first.
    void draw(std::span<std::byte> pixels);

private:
    JniPlatform platform;
    engine::Assets assets;
    engine::MixerAudio audio;
    engine::KeyValueStore store;
    engine::Engine engine;
    GameApplication application;
    engine::Canvas canvas;
    std::optional<engine::OffscreenRenderer> renderer;
};
