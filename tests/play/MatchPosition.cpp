/*
 * Reads a match position from JSON and answers questions about its squares. Each square stays a
 * string of side digits followed by an owner digit, and the queries work on that text.
 */
#include "play/MatchPosition.h"

#include <algorithm>
#include <ostream>

namespace {

// In "11112" four sides are drawn and the owner is 2; "10100" has two sides and owner 0, so it is
// still open.
constexpr std::size_t OWNER_DIGIT = 4;

} // namespace

MatchPosition MatchPosition::fromJson(const Json& json) {
    MatchPosition position{PLAYER_TYPE{json.integer("turn")}, json.text("red"), json.text("blue")};
    for (const Json& square : json["squares"].elements())
        position.squares.push_back(square.asText());
    return position;
}

SavedPlayerRecord MatchPosition::player(PLAYER_TYPE side) const {
    // Any side but PLAYER_1 gets the blue record; value() throws if the text does not parse.
    return SavedPlayerRecord::parse(side == PLAYER_TYPE::PLAYER_1 ? red : blue).value();
}

bool MatchPosition::hasSide(Cell square, SIDE side) const {
    return squares.at(squareIndex(square))[sideIndex(side)] != '0';
}

int MatchPosition::sidesOf(Cell square) const {
    return static_cast<int>(std::ranges::count_if(ALL_SIDES, [&](SIDE side) { return hasSide(square, side); }));
}

PLAYER_TYPE MatchPosition::ownerOf(Cell square) const {
    return PLAYER_TYPE{squares.at(squareIndex(square))[OWNER_DIGIT] - '0'};
}

int MatchPosition::openSquares() const {
    return static_cast<int>(std::ranges::count(squares, '0', [](const auto& square) { return square[OWNER_DIGIT]; }));
}

bool MatchPosition::isFull() const {
    // Without squares the count of open ones is 0 too, which must not pass for a full board.
    return !squares.empty() && openSquares() == 0;
}

std::ostream& operator<<(std::ostream& out, const MatchPosition& position) {
    out << "turn " << static_cast<int>(position.turn) << ", red " << position.red << " blue " << position.blue;
    for (int row = 0; row < BOARD_ROWS && !position.squares.empty(); ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            out << (column == 0 ? '\n' : ' ') << position.squares[squareIndex({column, row})];
    }
    return out;
}
