#pragma once

#include "core/Records.h"
#include "match/Rules.h"

#include <initializer_list>
#include <string_view>

/// A position to start a match from, put together line by line.
struct Position {
    SavedBoardRecord board;
    SavedPlayerRecord red;
    SavedPlayerRecord blue;
    InitialSettingsRecord settings;

    /// Rows from the top, in which 'r' and 'b' are closed squares worth 50 points each. Any other square is open,
    /// and has only the sides of its closed neighbours.
    static Position of(std::initializer_list<std::string_view> rows);

    /// A neutral line.
    Position& draw(SquareSide line);
    /// Draws every side of a square but one.
    Position& leaveOpen(SquareSide line);
    Position& hide(Cell square, POWER_UP kind);
    Position& against(Difficulty difficulty, PLAYER_TYPE turn);

    MatchTexts texts() const;
};

/// The board in the notation of Position::of, with '.' for an open square, cut to its first rows.
std::vector<std::string> ownersOf(const SavedBoardRecord& board, int rows = BOARD_ROWS);
