/*
 * Plays turns at random by touch, and checks the screen against the position. look() fetches the
 * position from the game, playTurn() repeats playMove() while input is taken, and a move reads
 * squares, sides and slots from that last look. The choices draw on one seeded generator, so an
 * added or reordered draw changes the moves after it.
 */
#include "play/Person.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Vec2;

// Without a match only isInMatch changes: position keeps its last value, so the final scores can
// still be read.
bool Person::look() {
    const Json seen = send("position");
    isInMatch = !seen.isNull();
    if (isInMatch)
        position = MatchPosition::fromJson(seen);
    return seen.flag("takesInput");
}

void Person::playTurn() {
    for (const PLAYER_TYPE side = position.turn;; playMove()) {
        waitUntil([&] { return look() || position.turn != side || !isInMatch; }, "the next move");
        if (!look())
            return;
    }
}

/// Mostly without a pause, so that a move meets the effects of the one before.
void Person::playMove() {
    if (below(4) == 0)
        wait(below(20) / 10.0);
    const POWER_UP kind = below(6) == 0 ? pressSlot() : POWER_UP::NONE;
    if (kind < POWER_UP::CLOSE || kind == POWER_UP::UNVEIL)
        return drawSomeLine();
    const Cell target = kind == POWER_UP::CLOSE ? someOpenSquare() : squareCell(below(SQUARE_COUNT));
    tap(squareAt(target.column, target.row));
}

POWER_UP Person::pressSlot() {
    const int slot = below(SLOT_COUNT);
    const float scale = windowCentre().x > 160 ? 1 : 0.7f;
    // Slot 1 is the origin: slots 0 and 2 lie 49 to either side, or about 34 in a window no wider
    // than 320.
    tap(find("CartelItems.png").at + Vec2{49 * (slot - 1), -7} * scale);
    return position.player(position.turn).slots[slot];
}

Cell Person::someOpenSquare(int leastSides) {
    std::vector<Cell> open;
    for (int index = 0; index < SQUARE_COUNT; ++index) {
        const int sides = position.sidesOf(squareCell(index));
        if (sides >= leastSides && sides < 4)
            open.push_back(squareCell(index));
    }
    if (open.empty() && leastSides == 0)
        throw std::runtime_error("the board is full, but the match goes on");
    // If no square has the sides asked for, any open one will do. The second call can't recurse
    // again, as it throws on an empty list.
    return open.empty() ? someOpenSquare() : open[below(static_cast<int>(open.size()))];
}

void Person::drawSomeLine() {
    const Cell square = someOpenSquare(below(6) == 0 ? 0 : 3);
    SIDE side = SIDE::NONE;
    // Ends because the chosen square has fewer than four sides.
    do
        side = ALL_SIDES[below(4)];
    while (position.hasSide(square, side));

    // Square (2, 3) with RIGHT gives dot (3, 3) and step (0, 1): the line runs to (3, 4), or back
    // from there half of the time.
    const Cell dot = square + Cell{side == SIDE::RIGHT, side == SIDE::BOTTOM};
    const Cell step = side == SIDE::TOP || side == SIDE::BOTTOM ? Cell{1, 0} : Cell{0, 1};
    if (const Cell end = dot + step; below(2) == 0)
        drawLine(end.column, end.row, -step.column, -step.row);
    else
        drawLine(dot.column, dot.row, step.column, step.row);
}

void Person::expectToShowPosition(PLAYER_TYPE ownSide) {
    const View shown = view();
    const Vec2 centre = windowCentre();
    std::array<std::string, 2> cards;
    for (const Shown& node : shown.nodes) {
        // Text right of the centre goes to cards[1], the rest to cards[0], the own side. Keeping
        // only digits turns "1,250" into "1250".
        if (std::isdigit(node.text[0]) && node.at.y > dotAt(0, 0).y + 10)
            std::ranges::copy_if(node.text, std::back_inserter(cards[node.at.x > centre.x]), isdigit);
    }
    const PLAYER_TYPE otherSide = ownSide == PLAYER_TYPE::PLAYER_1 ? PLAYER_TYPE::PLAYER_2 : PLAYER_TYPE::PLAYER_1;
    EXPECT_THAT(cards, testing::ElementsAre(std::to_string(position.player(ownSide).score),
                                            std::to_string(position.player(otherSide).score)));

    for (int index = 0; index < SQUARE_COUNT; ++index) {
        const Cell cell = squareCell(index);
        const auto shows = [&, at = squareAt(cell.column, cell.row)](std::string_view piece) {
            return std::ranges::any_of(shown.nodes, [&](const Shown& node) {
                return node.image == piece && std::hypot(node.at.x - at.x, node.at.y - at.y) < 10;
            });
        };
        const PLAYER_TYPE owner = position.ownerOf(cell);
        // Comparing for equality makes a stray piece fail as well as a missing one.
        EXPECT_EQ(shows("CuadradoRojo.png"), owner == PLAYER_TYPE::PLAYER_1) << "square " << index;
        EXPECT_EQ(shows("CuadradoAzul.png"), owner > PLAYER_TYPE::PLAYER_1) << "square " << index;
    }
}
