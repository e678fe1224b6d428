/*
 * Works out what a move or an effect does to squares, points and ratings, and returns it as plain
 * values for the caller to apply. Nothing is kept between calls. Rows count downwards, so the
 * square above has the smaller row.
 */
#include "match/Rules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

using enum SIDE;

constexpr float BLAST_STEP = 0.06f;
constexpr SideSet EVERY_SIDE{LEFT, RIGHT, TOP, BOTTOM};

struct Reach {
    Cell step;
    SideSet sides;
};

// The sides left out face away from the centre, which is how the block keeps its border. A line
// inside the block is listed for both squares that share it, since each square holds its own copy
// of the side.
constexpr std::array<Reach, 9> BOMB_BLOCK{{
    {{0, 0}, EVERY_SIDE},
    {{-1, 0}, {RIGHT, TOP, BOTTOM}},
    {{1, 0}, {LEFT, TOP, BOTTOM}},
    {{0, -1}, {LEFT, RIGHT, BOTTOM}},
    {{0, 1}, {LEFT, RIGHT, TOP}},
    {{-1, -1}, {RIGHT, BOTTOM}},
    {{1, -1}, {LEFT, BOTTOM}},
    {{-1, 1}, {RIGHT, TOP}},
    {{1, 1}, {LEFT, TOP}},
}};

constexpr std::array<Reach, 4> CROSS_ARMS{{
    {{-1, 0}, {LEFT, RIGHT}},
    {{1, 0}, {LEFT, RIGHT}},
    {{0, -1}, {TOP, BOTTOM}},
    {{0, 1}, {TOP, BOTTOM}},
}};

struct Bonus {
    int rows;
    int columns;
    int points;
};

// Pairs are matched exactly, not added up: one row with one column pays 3000, where the two single
// entries would make 2500.
constexpr std::array<Bonus, 7> BONUSES{
    {{0, 1, 1500}, {0, 2, 3500}, {1, 0, 1000}, {1, 1, 3000}, {1, 2, 5000}, {2, 0, 2500}, {2, 1, 4500}}};
constexpr int UNLISTED_BONUS = 1000;

} // namespace

POWER_UP randomTrap(engine::Random& random) {
    constexpr std::array TRAPS{POWER_UP::STEAL, POWER_UP::BOMB, POWER_UP::CROSS_BOMB, POWER_UP::CROSS_STEAL};
    return TRAPS[random.below(TRAPS.size())];
}

Cell randomSquare(engine::Random& random) {
    return {random.below(BOARD_COLUMNS), random.below(BOARD_ROWS)};
}

SquareSide across(SquareSide edge) {
    switch (edge.side) {
    case LEFT: return {edge.square + Cell{-1, 0}, RIGHT};
    case RIGHT: return {edge.square + Cell{1, 0}, LEFT};
    case TOP: return {edge.square + Cell{0, -1}, BOTTOM};
    case BOTTOM: return {edge.square + Cell{0, 1}, TOP};
    default: return edge;
    }
}

// A dot is the top left corner of the square with the same column and row, so going left from dot
// (2, 3) follows the top of square (1, 3).
SquareSide lineFrom(Cell dot, Direction direction) {
    switch (direction) {
    case Direction::Left: return {dot + Cell{-1, 0}, TOP};
    case Direction::Right: return {dot, TOP};
    case Direction::Up: return {dot + Cell{0, -1}, LEFT};
    case Direction::Down: return {dot, LEFT};
    default: return {dot, NONE};
    }
}

std::vector<Hit> bombArea(Cell centre) {
    std::vector<Hit> area;
    // Raised before each use, and just for squares on the board: the centre crumbles at 0.26 and
    // the next one listed at 0.32, with no gap for squares that were skipped.
    float delay = 0.2f;
    for (const Reach& reach : BOMB_BLOCK)
        if (isOnBoard(centre + reach.step))
            area.push_back({centre + reach.step, reach.sides, delay += BLAST_STEP});
    return area;
}

std::vector<Hit> crossBombArea(Cell centre) {
    std::vector<Hit> area{{centre, EVERY_SIDE, 0}};
    for (const Reach& arm : CROSS_ARMS) {
        // Starts again for each arm, so squares equally far from the centre crumble together: two
        // steps away means 0.12.
        float delay = 0;
        for (Cell square = centre + arm.step; isOnBoard(square); square = square + arm.step)
            area.push_back({square, arm.sides, delay += BLAST_STEP});
    }
    return area;
}

std::vector<Cell> stealArea(Cell centre) {
    std::vector<Cell> area;
    for (int column = centre.column - 1; column <= centre.column + 1; ++column)
        for (int row = centre.row - 1; row <= centre.row + 1; ++row)
            if (isOnBoard({column, row}))
                area.push_back({column, row});
    return area;
}

std::vector<Cell> crossStealArea(Cell centre) {
    std::vector<Cell> area;
    for (int column = BOARD_COLUMNS - 1; column >= 0; --column)
        area.push_back({column, centre.row});
    // The centre came with the row above, so it is left out here and listed once.
    for (int row = BOARD_ROWS - 1; row >= 0; --row)
        if (row != centre.row)
            area.push_back({centre.column, row});
    return area;
}

int lineBonus(int rows, int columns) {
    for (const Bonus& bonus : BONUSES)
        if (bonus.rows == rows && bonus.columns == columns)
            return bonus.points;
    return UNLISTED_BONUS;
}

void Tally::count(bool inFavour) {
    netGain += inFavour ? 1 : -1;
    lost += inFavour ? 0 : 1;
}

Verdict verdictOf(POWER_UP effect, Tally tally) {
    const int limit = effect == POWER_UP::CROSS_STEAL ? 2 : 1;
    if (tally.netGain > limit) {
        if (tally.lost == 0)
            return Verdict::Perfect;
        return tally.lost > limit ? Verdict::Nice : Verdict::Bad;
    }
    const bool jeersAtLosses = effect == POWER_UP::CROSS_BOMB || effect == POWER_UP::STEAL;
    return jeersAtLosses && tally.lost > 1 ? Verdict::Bad : Verdict::None;
}

int boostedMultiplier(POWER_UP kind, int multiplier) {
    // MULT2 turns 0 into 1 and 3 into 6.
    const int factor = kind == POWER_UP::MULT4 ? 4 : 2;
    // The next square adds one before it scores, so an empty chain starts one short of the factor.
    return multiplier == 0 ? factor - 1 : multiplier * factor;
}

int ratingAfter(int rating, bool won) {
    // Five per cent, cut to a whole number: 1015 stakes 50, and a rating below 20 stakes nothing.
    // With 64 bits the sum can pass INT_MAX before it is clamped.
    const auto stake = static_cast<std::int64_t>(rating * 0.05);
    return static_cast<int>(std::clamp<std::int64_t>(rating + (won ? stake : -stake), 0, INT_MAX));
}
