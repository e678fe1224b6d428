#pragma once

#include "driver/Driver.h"
#include "engine/OffscreenRenderer.h"
#include "support/TempDir.h"

namespace bench {

inline constexpr int FRAMES_PER_SECOND = 60;

/// The one renderer that the floor and the game share.
engine::OffscreenRenderer& screen();
/// Waits until all that was drawn has become pixels.
void finishDrawing();

/// A freshly installed game, and the ways in which the benchmarks play it.
class Session {
    TempDir data;

public:
    Driver game{{.dataDirectory = data.path()}};
    engine::Canvas canvas;

    void buildDrawList();
    /// Draws the list as the desktop does.
    void render();
    void show();

    /// From any screen to a new board that takes touches.
    void openMatch(GameMode mode);
    /// Plays against the CPU until the results, calling back after each frame.
    void playMatch(const std::function<void()>& afterFrame);
    /// Closes all squares but the last two, and sets a cross bomb off in their middle.
    void bombFullBoard();
};

} // namespace bench
