#pragma once

#include "driver/Driver.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstdlib>

inline constexpr engine::Size LARGE_FRAME{768, 1024};
inline constexpr engine::Size SMALL_FRAME{320, 480};

/// Whether the long form of the reliability tests was asked for.
inline bool isSoaking() {
    return std::getenv("QUADRELLO_SOAK") != nullptr;
}

/// A test that plays the real game, on a device of its own.
class GameTest : public testing::Test {
protected:
    /// Starts the game with `options`, or ends it and starts it again on the same data.
    Driver& launch() {
        game.reset();
        return *(game = std::make_unique<Driver>(options));
    }
    Driver& launchToMenu() {
        launch().goToMenu();
        return *game;
    }

    TempDir data;
    Driver::Options options{.dataDirectory = data.path()};
    std::unique_ptr<Driver> game;
};
