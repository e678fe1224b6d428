#pragma once

#include "core/Game.h"
#include "match/GameScene.h"
#include "support/GameTest.h"
#include "support/Position.h"

/// A test that goes straight to a match, and plays it by touch.
class MatchTest : public GameTest {
protected:
    /// Starts the game as far as its menu, unless it is running.
    void ensureLaunched();
    /// Saves a position and resumes it.
    void resume(const Position& position);
    /// Opens the saved match of the mode, or a new one, with the settings as they stand.
    void open(GameMode mode);
    /// Leaves through the options panel, pausing at this very frame.
    void exitToMenu();

    GameScene& match() const;
    bool isInMatch() const { return DataCache::getGameScene() != nullptr; }
    bool takesInput() const;
    std::pair<int, int> scores() const { return {match().player1.getScore(), match().player2.getScore()}; }
    std::vector<std::string> owners(int rows = BOARD_ROWS) const { return ownersOf(match().boardRecord(), rows); }
    bool isDrawn(SquareSide line) const;
    /// All that decides how a match goes on.
    std::string fingerprint() const;

    void draw(SquareSide line);
    void pressSlot(int slot);
    /// Arms a slot and touches a square.
    void apply(int slot, Cell square);
    /// Long enough for any move's effects, points and turn change.
    void settle() { game->wait(8); }
    /// Plays like a hasty person: now and then a power-up, mostly a square when there is one, else any line.
    void playSomething(Random& dice);
};
