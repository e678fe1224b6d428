#pragma once

#include "core/Types.h"

#include <array>

inline constexpr int BOARD_COLUMNS = 6;
inline constexpr int BOARD_ROWS = 9;
inline constexpr int SQUARE_COUNT = BOARD_COLUMNS * BOARD_ROWS;
inline constexpr int DOT_COUNT = (BOARD_COLUMNS + 1) * (BOARD_ROWS + 1);

/// A square of the board, or the dot at its top-left corner. Columns run left to right, rows top to bottom.
struct Cell {
    int column = 0;
    int row = 0;

    constexpr Cell operator+(Cell step) const { return {column + step.column, row + step.row}; }
    constexpr bool operator==(const Cell&) const = default;
};

/// The way a line runs from the dot that is held. Move records store the numbers.
enum class Direction { None, Left, Right, Up, Down };

constexpr bool isDirection(Direction direction) {
    return direction >= Direction::Left && direction <= Direction::Down;
}

/// A square's sides in the order in which they are stored, numbered and drawn.
inline constexpr std::array ALL_SIDES{SIDE::LEFT, SIDE::RIGHT, SIDE::TOP, SIDE::BOTTOM};

constexpr int sideIndex(SIDE side) {
    return static_cast<int>(side) - 1;
}

constexpr bool isOnBoard(Cell square) {
    return square.column >= 0 && square.column < BOARD_COLUMNS && square.row >= 0 && square.row < BOARD_ROWS;
}

/// Squares and dots are both listed column by column.
constexpr int squareIndex(Cell square) {
    return square.column * BOARD_ROWS + square.row;
}

constexpr Cell squareCell(int index) {
    return {index / BOARD_ROWS, index % BOARD_ROWS};
}

constexpr int dotIndex(Cell dot) {
    return dot.column * (BOARD_ROWS + 1) + dot.row;
}

constexpr Cell dotCell(int index) {
    return {index / (BOARD_ROWS + 1), index % (BOARD_ROWS + 1)};
}
