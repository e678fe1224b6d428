/*
 * Plays the game through the driver and turns its frames into pixels for the benchmarks. A frame
 * takes two steps: the engine fills the session's canvas with a draw list, then the shared
 * offscreen renderer draws it, so `buildDrawList` must run before `render`. Matches are opened by
 * replacing the scene directly, and the human turns are played by drawing the first side still
 * missing on the board.
 */
#include "bench/Session.h"

#include "core/DataCache.h"
#include "match/GameScene.h"
#include "match/SquareObject.h"

namespace bench {
namespace {

constexpr int LONGEST_MATCH = 1200; ///< In seconds.

// Null once any other screen runs; `playMatch` uses this as its sign that the match is over.
GameScene* match() {
    return dynamic_cast<GameScene*>(&engine::runningScene()->screen());
}

bool awaitsPlayer() {
    const PLAYER_TYPE turn = match()->getTurn();
    return match()->getState() == GameScene::State::Playing &&
           (turn == PLAYER_TYPE::PLAYER_1 || turn == PLAYER_TYPE::PLAYER_2);
}

// Lines start at dots, so a right side belongs to the dot one column on: square (2, 4) lacking
// only that side gets a line from dot (3, 4) down one row.
void drawFirstMissingLine(Driver& game) {
    for (int index = 0; index < SQUARE_COUNT; ++index) {
        const auto [column, row] = squareCell(index);
        const SquareObject& square = *match()->squareAt({column, row});
        if (!square.hasSide(SIDE::LEFT))
            return game.drawLine(column, row, 0, 1);
        if (!square.hasSide(SIDE::TOP))
            return game.drawLine(column, row, 1, 0);
        if (!square.hasSide(SIDE::RIGHT))
            return game.drawLine(column + 1, row, 0, 1);
        if (!square.hasSide(SIDE::BOTTOM))
            return game.drawLine(column, row + 1, 1, 0);
    }
}

} // namespace

engine::OffscreenRenderer& screen() {
    static engine::OffscreenRenderer renderer(Driver::Options().frame);
    return renderer;
}

void finishDrawing() {
    // Reading a pixel back can't finish before the drawing it depends on.
    screen().pixel(0, 0);
}

void Session::buildDrawList() {
    canvas.clear(game.engine.viewport());
    game.engine.draw(canvas);
}

void Session::render() {
    screen().preload(game.assets.sheetImages());
    screen().render(canvas);
    finishDrawing();
}

void Session::show() {
    buildDrawList();
    render();
}

void Session::openMatch(GameMode mode) {
    DataCache::GAME_MODE = mode;
    game.set("TUTORIAL", false);
    engine::replaceScene(GameScene::scene());
    game.wait(4);
}

void Session::playMatch(const std::function<void()>& afterFrame) {
    constexpr int FRAMES_TO_THINK = 30;
    openMatch(GameMode::Cpu);
    for (int frame = 0; match(); ++frame) {
        // 1200 s at 60 frames a second allows 72,000 frames.
        if (frame > LONGEST_MATCH * FRAMES_PER_SECOND)
            throw std::runtime_error("The match does not end");
        if (frame % FRAMES_TO_THINK == 0 && awaitsPlayer())
            drawFirstMissingLine(game);
        game.step();
        afterFrame();
    }
    game.host(); // The driver's own record would grow for ever.
}

void Session::bombFullBoard() {
    DataCache::PU_BOARD = false;
    DataCache::PLAYER_POWER_UP.fill(POWER_UP::CROSS_BOMB);
    openMatch(GameMode::Local);
    game.waitUntil(
        [&] {
            // Two squares stay open because closing the last would end the match before the bomb
            // could be used.
            const bool full = match()->completedSquares() >= SQUARE_COUNT - 2;
            if (!full && awaitsPlayer())
                drawFirstMissingLine(game);
            return full && awaitsPlayer();
        },
        "a full board", LONGEST_MATCH);
    game.tap("ItemBombaCruz.png");
    game.tap(game.squareAt(2, 4));
}

} // namespace bench
