/*
 * Builds saved boards from a picture or line by line, and turns boards back into pictures. A line
 * between two squares is stored in both, so draw() marks it from either side. Each square also
 * keeps the order in which its sides were drawn, and the last of them decides whose square it is.
 */
#include "support/Position.h"

#include <algorithm>

namespace {

void mark(SavedBoardRecord& board, SquareSide line, PLAYER_TYPE player) {
    // The far side of a line on the rim lies off the board and is skipped.
    if (!isOnBoard(line.square))
        return;
    SavedSquare& square = board.squares[squareIndex(line.square)];
    if (!square.isDrawn(line.side)) {
        // One above the highest order so far, which makes this the square's latest side. A side
        // that is already drawn keeps its order and owner.
        square.orders[sideIndex(line.side)] = std::ranges::max(square.orders) + 1;
        square.owners[sideIndex(line.side)] = player;
    }
}

} // namespace

Position Position::of(std::initializer_list<std::string_view> rows) {
    Position position;
    for (int index = 0; index < SQUARE_COUNT; ++index) {
        const Cell cell = squareCell(index);
        // Missing rows count as open, but a row that is given needs a character for each column.
        const char piece = cell.row < std::ssize(rows) ? rows.begin()[cell.row][cell.column] : '.';
        if (piece != 'r' && piece != 'b')
            continue;
        for (SIDE side : ALL_SIDES)
            position.draw({cell, side});
        // Drawing left neutral owners, so the square's own record is overwritten for ownersOf() to
        // read a colour. The neighbours' records stay neutral.
        position.board.squares[index].owners.fill(piece == 'r' ? PLAYER_TYPE::PLAYER_1 : PLAYER_TYPE::PLAYER_2);
        (piece == 'r' ? position.red : position.blue).score += POINTS_PER_SQUARE;
    }
    return position;
}

Position& Position::draw(SquareSide line) {
    mark(board, line, PLAYER_TYPE::PREFILL);
    mark(board, across(line), PLAYER_TYPE::PREFILL);
    return *this;
}

Position& Position::leaveOpen(SquareSide line) {
    // The remaining side is left as it is, not erased, so it stays drawn if a neighbour has drawn
    // it.
    for (SIDE side : ALL_SIDES)
        if (side != line.side)
            draw({line.square, side});
    return *this;
}

Position& Position::hide(Cell square, POWER_UP kind) {
    board.squares[squareIndex(square)].hidden = kind;
    return *this;
}

Position& Position::against(Difficulty difficulty, PLAYER_TYPE turn) {
    board.mode = GameMode::Cpu;
    board.difficulty = difficulty;
    board.turn = turn;
    return *this;
}

MatchTexts Position::texts() const {
    return {settings.format(), red.format(), blue.format(), board.format(), "0,"};
}

std::vector<std::string> ownersOf(const SavedBoardRecord& board, int rows) {
    std::vector<std::string> picture(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const SavedSquare& square = board.squares[squareIndex({column, row})];
            // The index of the side drawn last, whose owner closed the square. Any owner but
            // player 1 shows as 'b', a neutral one included.
            const auto last = std::ranges::max_element(square.orders) - square.orders.begin();
            picture[row] += !square.isClosed() ? '.' : square.owners[last] == PLAYER_TYPE::PLAYER_1 ? 'r' : 'b';
        }
    return picture;
}
