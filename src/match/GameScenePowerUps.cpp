/*
 * Hides power-ups under random squares, unveils them, and carries out the ones a player has armed.
 * A touch on a square reaches touchBeganSquareTouched, which disarms one flag, empties the slot
 * and leaves the rest to the square. The explode and steal methods work through a list of cells,
 * tally what the side in `turn` wins and loses, and end in finishEffect, which picks a banner and
 * starts an animation state. DataCache::DELAY_LAUNCH is the clock they share: a blast must
 * lengthen it before finishEffect reads it.
 */
#include "match/Banners.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/SquareObject.h"

#include <span>

namespace {

// The time until the last hit goes off. The blast must hold at least one hit, since the maximum of
// an empty range is undefined.
Seconds durationOf(const std::vector<Hit>& blast) {
    return Seconds(std::ranges::max(blast, {}, &Hit::delay).delay);
}

} // namespace

void GameScene::initRandomPowerUps(int count) {
    // The cell itself is left out of the test, so a square that already hides a power-up still
    // qualifies as long as nothing else in its stealArea hides one.
    const auto touchesHiddenOne = [this](Cell cell) {
        return std::ranges::any_of(stealArea(cell), [&](Cell near) {
            return near != cell && squareAt(near)->getHiddenPowerUp() != POWER_UP::NONE;
        });
    };
    // A square that hides one may be drawn again, so a board can end up with fewer.
    for (int placed = 0; placed <= count; ++placed) {
        Cell cell = randomSquare(engine::random());
        while (touchesHiddenOne(cell))
            cell = randomSquare(engine::random());
        squareAt(cell)->updatePowerUp(randomTrap(engine::random()));
    }
}

void GameScene::unveilPowerUps() {
    for (SquareObject* square : squares) {
        if (square->getHiddenPowerUp() == POWER_UP::NONE || square->getIsCompleted())
            continue;
        // The icon starts with no height and springs open, holds, fades and removes itself, 0.6 s
        // in all.
        add(sprite("IconoLupa.png"), {.at = square->position, .scale = Scale{1, 0}, .z = MatchZ::ICONS})
            ->run(sequence(scaleTo(0.2s, 1, elasticOut(0.4f)), delay(0.2s), fadeOut(0.2s), removeSelf()));
        square->showPowerUpSquare();
    }
}

bool GameScene::checkBombs(Cell cell) const {
    // The board test comes first, so squareAt is never asked for a cell outside the board.
    return isOnBoard(cell) && squareAt(cell)->getHiddenPowerUp() == POWER_UP::BOMB;
}

bool GameScene::touchBeganSquareTouched(SquareObject& square) {
    // The owner is tested before the exchange, so touching an owned square leaves the closing
    // power-up armed and falls through to the other kinds.
    if (square.getOwner() == PLAYER_TYPE::NONE && std::exchange(armed.closeArmed, false)) {
        destroyUsedPowerUp();
        square.launchClosePU(turn, square.getBoardPosition().column, square.getBoardPosition().row);
        return true;
    }
    // The first armed kind in this order wins and only its flag is cleared, so one touch spends
    // one kind. The result tells the caller whether a power-up took the touch.
    for (POWER_UP kind : {POWER_UP::STEAL, POWER_UP::BOMB, POWER_UP::CROSS_STEAL, POWER_UP::CROSS_BOMB}) {
        if (std::exchange(*armed.flagOf(kind), false)) {
            destroyUsedPowerUp();
            square.powerUpComplete(kind);
            return true;
        }
    }
    return false;
}

// Draws all four lines for `actor` and then repeats each on the neighbour that shares it, since
// both squares keep their own copy of a line. A neighbour may be completed by this too.
void GameScene::completeSquarePowerUp(PLAYER_TYPE actor, int column, int row) {
    SquareObject& square = *squareAt({column, row});
    resetCountedLines();
    square.setLeftSide(actor);
    square.setRightSide(actor);
    square.setTopSide(actor);
    square.setBottomSide(actor);
    closeUsed = true;
    square.checkSquare();
    // Spent on this square alone. Left set after a bomb, it would take the extra move of a later square.
    closeUsed = false;
    if (!square.hasScored())
        return; // It hid a bomb, which is about to take the four lines away again.

    // At the edge of the board there is no neighbour, and the null pointer is skipped.
    const auto drawShared = [actor](SquareObject* other, void (SquareObject::*setShared)(PLAYER_TYPE)) {
        if (other) {
            (other->*setShared)(actor);
            other->checkSquare();
        }
    };
    drawShared(square.neighbour(SIDE::LEFT), &SquareObject::setRightSide);
    drawShared(square.neighbour(SIDE::RIGHT), &SquareObject::setLeftSide);
    drawShared(square.neighbour(SIDE::TOP), &SquareObject::setBottomSide);
    drawShared(square.neighbour(SIDE::BOTTOM), &SquareObject::setTopSide);
    calculateScores();
    checkComboLine(square.getBoardPosition(), actor);
}

void GameScene::explodeSquares(Cell centre, bool fromBoard) {
    std::vector<Hit> area = bombArea(centre);
    // The centre is the first entry of the area. It is blown up apart from the rest so that its
    // effect on the tally can be dropped before the others are counted.
    area.front().keepCount = fromBoard;
    ownSquaresHit = 0;
    int netGain = 0;
    explodeObject(area.front(), netGain);
    if (fromBoard)
        ownSquaresHit = netGain = 0; // Nobody loses the square that they closed on a bomb: it never scored.
    SoundManager::playFX(FX::BLAST);
    for (const Hit& hit : std::span(area).subspan(1))
        explodeObject(hit, netGain);
    // Must come before finishBlast, so that the banner and the animation state wait for the last
    // hit.
    DataCache::DELAY_LAUNCH += durationOf(area);
    finishBlast(POWER_UP::BOMB, netGain);
}

void GameScene::explodeSquaresCross(Cell centre, bool fromBoard) {
    std::vector<Hit> area = crossBombArea(centre);
    area.front().keepCount = fromBoard;
    ownSquaresHit = 0;
    int netGain = 0;
    SoundManager::playFX(FX::BLAST);
    for (const Hit& hit : area)
        explodeObject(hit, netGain);
    DataCache::DELAY_LAUNCH += durationOf(area);
    finishBlast(POWER_UP::CROSS_BOMB, netGain);
}

void GameScene::finishBlast(POWER_UP bomb, int netGain) {
    finishEffect(verdictOf(bomb, {.netGain = netGain, .lost = ownSquaresHit}));
    explosionRan = true;
}

// Scores a hit from the view of the side to move: two opposing squares and one of its own give a
// netGain of 1 and an ownSquaresHit of 1.
void GameScene::countOwner(const SquareObject& square, int& netGain) {
    if (square.getOwner() == PLAYER_TYPE::NONE)
        return;
    if (getActualOwner(square.getOwner()) == getActualOwner(turn)) {
        --netGain;
        ++ownSquaresHit;
    } else {
        ++netGain;
    }
}

void GameScene::explodeObject(const Hit& hit, int& netGain) {
    SquareObject& square = *squareAt(hit.square);
    // The owner is read here, ahead of clearSquare.
    countOwner(square, netGain);
    SoundManager::playFX(FX::SQUARE_BLAST);
    if (square.getOwner() == PLAYER_TYPE::NONE)
        square.launchParticlesExplosionwithDelay(Seconds(hit.delay));
    square.clearSquare(hit.sides, hit.keepCount, Seconds(hit.delay));
}

void GameScene::stealSquares(Cell centre) {
    steal(POWER_UP::STEAL, stealArea(centre), std::nullopt);
}

void GameScene::stealSquaresCross(Cell centre) {
    steal(POWER_UP::CROSS_STEAL, crossStealArea(centre), centre);
}

void GameScene::steal(POWER_UP kind, const std::vector<Cell>& area, std::optional<Cell> unanimated) {
    SoundManager::playFX(FX::TURN_AROUND);
    Tally tally;
    for (Cell cell : area) {
        SquareObject& square = *squareAt(cell);
        if (square.getIsCompleted()) {
            // An empty `unanimated` equals no cell, so a plain steal passes true throughout; a
            // cross steal passes false for its centre.
            square.changeOwner(0s, cell != unanimated);
            // Read after changeOwner, so the tally goes by the new owner.
            tally.count(getActualOwner(square.getOwner()) == getActualOwner(turn));
        } else {
            square.launchParticlesStars();
        }
    }

    // Lines are looked for in a second pass, once the whole area has been through changeOwner; a
    // check inside the first loop would see a half-turned board.
    resetCountedLines();
    for (Cell cell : area) {
        checkComboLine(cell, PLAYER_TYPE::PLAYER_1);
        checkComboLine(cell, PLAYER_TYPE::PLAYER_2);
    }
    finishEffect(verdictOf(kind, tally));
}

void GameScene::finishEffect(Verdict verdict) {
    // A reference, so the 0.8 s added below also lengthens the shared delay that passTurn uses. A
    // wait of 1.2 s with a banner becomes an animation state of 2 s; endAnimationState later
    // restores the usual delay.
    Seconds& wait = DataCache::DELAY_LAUNCH;
    switch (verdict) {
    case Verdict::Perfect: perfectAnimation(*this, wait); break;
    case Verdict::Nice: niceAnimation(*this, wait); break;
    case Verdict::Bad: badAnimation(*this, wait); break;
    case Verdict::None: break;
    }
    if (verdict != Verdict::None)
        wait += 0.8s;
    startAnimationState(wait);
}
