/*
 * Finds rows and columns held wholly by one side and pays for them after a delay. checkComboLine
 * leads through rowCompleted or columnCompleted to announceLine, which schedules
 * launchBonusAnimation; the side's BonusAccount gathers the lines in between.
 */
#include "match/Banners.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/SquareObject.h"

// The flags last for one move: playLine clears them, and until then a line already counted is not
// counted again.
void GameScene::resetCountedLines() {
    countedRows.reset();
    countedColumns.reset();
}

void GameScene::checkComboLine(Cell cell, PLAYER_TYPE side) {
    // Walks from the edge until squareAt gives null past the far end.
    const auto isFull = [this, side](Cell start, Cell step) {
        for (Cell at = start; const SquareObject* square = squareAt(at); at = at + step)
            if (!square->getIsCompleted() || getActualOwner(square->getOwner()) != getActualOwner(side))
                return false;
        return true;
    };
    if (!countedRows[cell.row] && isFull({0, cell.row}, {1, 0}))
        rowCompleted(cell.row, side);
    if (!countedColumns[cell.column] && isFull({cell.column, 0}, {0, 1}))
        columnCompleted(cell.column, side);
}

void GameScene::rowCompleted(int row, PLAYER_TYPE side) {
    countedRows.set(row);
    ++bonusesOf(side).bonusRows;
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        squareAt({column, row})->applyEffectBonus(0.7s + column * 0.1s);
    announceLine(side, {DataCache::WIN_WIDTH_CENTER, squareAt({0, row})->position.y + 5}, "ANIMATION_LINE_HORIZONTAL",
                 1.3s);
}

void GameScene::columnCompleted(int column, PLAYER_TYPE side) {
    countedColumns.set(column);
    ++bonusesOf(side).bonusColumns;
    for (int row = 0; row < BOARD_ROWS; ++row)
        squareAt({column, row})->applyEffectBonus(0.3s + row * 0.1s);
    announceLine(side, {squareAt({column, 0})->position.x, DataCache::WIN_HEIGHT_CENTER}, "ANIMATION_LINE_VERTICAL",
                 1.2s);
}

void GameScene::announceLine(PLAYER_TYPE side, Vec2 middle, const char* animation, Seconds payAfter) {
    add(sprite("Empty.png"), {.at = middle, .z = MatchZ::BANNERS})
        ->run(sequence(delay(0.4s), animate(animation), removeSelf()));
    ++bonusesOf(side).pendingBonuses;
    schedule(payAfter, [this, side] { launchBonusAnimation(side); });
    startAnimationState(payAfter + 1.5s);
}

// When a row and a column are finished together, the column's call at 1.2s lowers pendingBonuses
// from 2 to 1 and stops; the row's at 1.3s reaches 0 and pays lineBonus(1, 1). Emptying the
// account lets the next lines start from zero.
void GameScene::launchBonusAnimation(PLAYER_TYPE side) {
    // The last of several lines pays for them all.
    if (--bonusesOf(side).pendingBonuses > 0)
        return;
    const BonusAccount lines = std::exchange(bonusesOf(side), {});
    const int points = lineBonus(lines.bonusRows, lines.bonusColumns);
    bonusAnimation(*this, points);
    playerOf(side).addScore(points);
}
