#pragma once

#include "core/Grid.h"
#include "core/Types.h"
#include "engine/Random.h"

#include <array>
#include <initializer_list>
#include <vector>

// The rules of the game as plain functions on plain values. Nothing here knows about drawing or time.

inline constexpr int POINTS_PER_SQUARE = 50;

/// Player 1 for red, player 2 for blue (the CPU too), and none for anybody else.
constexpr PLAYER_TYPE getActualOwner(PLAYER_TYPE player) {
    if (player == PLAYER_TYPE::CPU)
        return PLAYER_TYPE::PLAYER_2;
    return player == PLAYER_TYPE::PLAYER_1 || player == PLAYER_TYPE::PLAYER_2 ? player : PLAYER_TYPE::NONE;
}

constexpr PLAYER_TYPE opponentOf(PLAYER_TYPE player) {
    return player == PLAYER_TYPE::PLAYER_1 ? PLAYER_TYPE::PLAYER_2 : PLAYER_TYPE::PLAYER_1;
}

constexpr bool isBomb(POWER_UP kind) {
    return kind == POWER_UP::BOMB || kind == POWER_UP::CROSS_BOMB;
}

constexpr bool isTurnAround(POWER_UP kind) {
    return kind == POWER_UP::STEAL || kind == POWER_UP::CROSS_STEAL;
}

/// One of the four kinds that lie hidden on the board, and that the CPU plays.
POWER_UP randomTrap(engine::Random& random);
Cell randomSquare(engine::Random& random);

/// One side of one square. The square may lie off the board.
struct SquareSide {
    Cell square;
    SIDE side = SIDE::NONE;

    constexpr bool operator==(const SquareSide&) const = default;
};

/// The same line, seen from the square on its other side.
SquareSide across(SquareSide edge);

/// The line that runs from a dot, as the top or left side of a square.
SquareSide lineFrom(Cell dot, Direction direction);

class SideSet {
public:
    constexpr SideSet(std::initializer_list<SIDE> sides) {
        for (SIDE side : sides)
            members[sideIndex(side)] = true;
    }
    constexpr bool contains(SIDE side) const { return side != SIDE::NONE && members[sideIndex(side)]; }

private:
    std::array<bool, 4> members{};
};

/// What a blast does to one square: the sides it loses, and how long after the bang it crumbles.
struct Hit {
    Cell square;
    SideSet sides;
    float delay = 0;
    bool keepCount = false; ///< The square was closed on the bomb itself, and never counted.
};

/// The squares that a bomb clears, its own first: a block of three by three, whose outer border stays.
std::vector<Hit> bombArea(Cell centre);

/// The squares that a cross bomb clears, its own first: a whole row and column, whose flanks stay.
std::vector<Hit> crossBombArea(Cell centre);

/// The squares that a turn-around flips: a block of three by three.
std::vector<Cell> stealArea(Cell centre);

/// The squares that a cross turn-around flips: a whole row and column.
std::vector<Cell> crossStealArea(Cell centre);

/// The points for the rows and columns that one side filled together.
int lineBonus(int rows, int columns);

/// How an effect turned out for the player who set it off.
struct Tally {
    int netGain = 0;
    int lost = 0;

    void count(bool inFavour);
};

enum class Verdict { None, Perfect, Nice, Bad };

/// The banner that follows a bomb, a turn-around or one of their cross forms.
Verdict verdictOf(POWER_UP effect, Tally tally);

/// The multiplier after arming a double or a quadruple.
int boostedMultiplier(POWER_UP kind, int multiplier);

/// An online rating after a win or a loss.
int ratingAfter(int rating, bool won);
