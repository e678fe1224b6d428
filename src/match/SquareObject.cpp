/*
 * Keeps one square's sides, owner and hidden power-up, and starts the scores and animations that
 * follow from them. Sides are drawn through drawSide, and a later checkSquare closes a full
 * square, which either sets off a hidden bomb or pays the owner through completeSquare and
 * increaseScore. Afterwards changeOwner can flip the square and clearSquare can empty it. Owner
 * and sides change at once, while the animations may wait.
 */
#include "match/SquareObject.h"

#include "engine/Log.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/ParticleManager.h"

namespace {

struct SideLayout {
    Vec2 outwards;
    float sparkAngle;
};

/// By `sideIndex`.
constexpr std::array<SideLayout, 4> SIDE_LAYOUTS{{{{-1, 0}, 90}, {{1, 0}, 270}, {{0, 1}, 180}, {{0, -1}, 0}}};

} // namespace

SquareObject::SquareObject(GameScene& match, Cell cell, Vec2 boardOrigin) : scene(match) {
    setBoardPosition(cell);
    // Rows count downwards but window y grows upwards, so the row is subtracted, and the halves
    // reach the middle of the cell. Cell (2, 1) lies 2.5 pitches right of the origin and 1.5 below
    // it.
    position = boardOrigin + Vec2{cell.column + 0.5, -cell.row - 0.5} * PITCH;
    emptySprite = scene.emptySquareBatch->addSprite({.at = position});
    redSprite = scene.redSquareBatch->addSprite({.at = position, .hidden = true});
    blueSprite = scene.blueSquareBatch->addSprite({.at = position, .hidden = true});
    animatedPiece = add(sprite("Empty.png"), {.hidden = true});
    powerUpSprite = scene.add(sprite("ItemDoble.png"), {.at = position, .hidden = true, .z = MatchZ::ICONS});
    for (SIDE side : ALL_SIDES) {
        const Vec2 outwards = SIDE_LAYOUTS[sideIndex(side)].outwards;
        // Neighbouring squares each put a line of their own on the border they share, so both
        // sprites lie at the same spot.
        sideAt(side).line = scene.lineBatch->addSprite({.at = position + outwards * (PITCH / 2), .opacity = 0});
        sideAt(side).line->rotation = outwards.x != 0 ? 90 : 0;
    }
}

SquareObject* SquareObject::neighbour(SIDE side) const {
    return scene.squareAt(across({boardPosition, side}).square);
}

bool SquareObject::isTouched(Vec2 point) const {
    return isTouchInside(point, position, emptySprite->size, emptySprite->anchor);
}

Vec2 SquareObject::getPositionLine(SIDE side) const {
    switch (side) {
    case SIDE::LEFT: return leftLine().position;
    case SIDE::RIGHT: return rightLine().position;
    case SIDE::TOP: return topLine().position;
    default: break;
    }
    return bottomLine().position;
}

void SquareObject::setSide(SIDE side, PLAYER_TYPE player) {
    switch (side) {
    case SIDE::LEFT: return setLeftSide(player);
    case SIDE::RIGHT: return setRightSide(player);
    case SIDE::TOP: return setTopSide(player);
    case SIDE::BOTTOM: return setBottomSide(player);
    default: return;
    }
}

// A side that is already drawn keeps its first owner and order. The player who draws the fourth
// side becomes the owner, whoever drew the other three.
void SquareObject::drawSide(SIDE side, PLAYER_TYPE player) {
    if (hasSide(side))
        return;
    Side& drawn = sideAt(side);
    scene.sideAdded = true;
    drawn.owner = player;
    drawn.order = ++sidesDrawn;
    if (sidesDrawn == 4)
        owner = player;

    drawn.line->opacity = OPAQUE;
    if (player != PLAYER_TYPE::PREFILL) {
        drawn.line->color = colorOf(player);
        scene.highlightLastLineAdded({boardPosition, side}, colorOf(player));
    }
}

// Drawing a side does not close the square by itself. One that is closed already returns early, so
// it is not paid twice.
void SquareObject::checkSquare() {
    if (isCompleted || sidesDrawn < 4)
        return;
    setIsCompleted();
    if (scene.state == GameScene::State::SetUp) {
        // A restored square was paid for, and whatever it hid went off, before the match was saved.
        scored = true;
        hiddenPowerUp = POWER_UP::NONE;
        fadeLines();
        showPiece();
    } else if (isBomb(hiddenPowerUp)) {
        // Closing on a bomb still counts as a completed square, yet scored stays false and no
        // points are paid here.
        scene.squareCompleted = true;
        launchPU(true);
    } else {
        completeSquare(owner);
    }
}

void SquareObject::setIsCompleted() {
    isCompleted = true;
    scene.hideLastLineAdded();
}

void SquareObject::completeSquare(PLAYER_TYPE player) {
    scored = true;
    // A square that the Square power-up closes earns no further move.
    scene.squareCompleted = !std::exchange(scene.closeUsed, false);

    const bool red = player == PLAYER_TYPE::PLAYER_1;
    fadeLines();
    launchParticlesStars();
    animatePiece(red ? "ANIMATION_PIECE_RED_COMPLETE" : "ANIMATION_PIECE_BLUE_COMPLETE", red);
    SoundManager::playFX(red ? FX::CLOSE_RED : FX::CLOSE_BLUE);

    launchPU(true);
    increaseScore(player);
    if (!isTurnAround(hiddenPowerUp))
        scene.checkComboLine(boardPosition, player);
}

void SquareObject::increaseScore(PLAYER_TYPE player) {
    Player& scorer = scene.playerOf(player);
    // Raised before the payment: from 0, the first square pays 1 * 50 * 1 = 50 and the next 1 * 50
    // * 2 = 100. With MULT2 armed on an empty chain the multiplier goes to 1 and then 2, so the
    // first square already pays 100.
    scorer.increaseMultiplier(1);
    scorer.increaseSquare(1);
    launchScore(scorer.calculateScores(), player, 0s, false);
    // Lowering the flag spends the multiplier: a later disuse finds it down and leaves the boost
    // in place.
    if (std::exchange(scene.armed.multiplierActive, false))
        scene.destroyUsedPowerUp();
}

void SquareObject::changeOwner(Seconds wait, bool animated) {
    SoundManager::playFX(FX::SQUARE_FLIP);
    if (owner == PLAYER_TYPE::NONE) {
        engine::log("NONE!?"); // Nobody has anything to lose here.
        return;
    }
    launchScore(-POINTS_PER_SQUARE, owner, 0s, true);
    if (owner == PLAYER_TYPE::PREFILL)
        return;
    owner = opponentOf(owner);
    // The sides change hands too, because a save holds no owner for the square itself: restore
    // takes it from the fourth side.
    for (Side& side : sides)
        side.owner = owner;
    launchScore(POINTS_PER_SQUARE, owner, 0.5s, true);

    const bool red = owner == PLAYER_TYPE::PLAYER_1;
    if (!animated) {
        launchParticlesStars();
        return showPiece();
    }
    launchParticlesStarsWithDelay(wait);
    const char* turning = red ? "ANIMATION_PIECE_BLUE_TO_RED" : "ANIMATION_PIECE_RED_TO_BLUE";
    if (wait > 0s)
        after(wait, [this, turning, red] { animatePiece(turning, red); });
    else
        animatePiece(turning, red);
}

int SquareObject::shownPiece() const {
    // Asks for scored, not isCompleted, so a square closed on a bomb shows no piece.
    if (scored)
        return owner == PLAYER_TYPE::PLAYER_1 ? 2 : 1;
    return hiddenPowerUp != POWER_UP::NONE && powerUpSprite->visible ? 3 : 0;
}

void SquareObject::clearSquare(SideSet erased, bool keepCount, Seconds wait) {
    blueSprite->color = WHITE;
    switch (const int piece = shownPiece()) {
    case 1:
    case 2:
        if (!keepCount) {
            const bool red = piece == 2;
            const char* crumble = red ? "ANIMATION_PIECE_RED_EXPLOSION" : "ANIMATION_PIECE_BLUE_EXPLOSION";
            after(wait, [this, crumble, red] { animatePiece(crumble, red); });
            launchParticlesExplosionwithDelay(wait);
            launchScore(-POINTS_PER_SQUARE, owner, wait, true);
        }
        break;
    case 0: engine::log("NONE"); break; // The square showed neither a piece nor an unveiled power-up.
    case 3: break;
    default: engine::log("WTF!?"); break;
    }
    // Reset after the switch, which still needs scored for shownPiece and owner for the points
    // taken back.
    owner = PLAYER_TYPE::NONE;
    isCompleted = scored = false;
    eraseSides(erased);

    if (scene.lastLineSquare == boardPosition && erased.contains(scene.lastLineSide))
        scene.hideLastLineAdded();
}

void SquareObject::eraseSides(SideSet erased) {
    // The sides that stay are numbered afresh in the order of ALL_SIDES. Two survivors become 1
    // and 2, whatever they were, so two more lines bring the count to 4 again.
    sidesDrawn = 0;
    for (SIDE which : ALL_SIDES) {
        Side& side = sideAt(which);
        if (hasSide(which) && erased.contains(which)) {
            scene.lineParticles->launchParticlesLines(side.line->color, side.line->position,
                                                      SIDE_LAYOUTS[sideIndex(which)].sparkAngle);
            side.owner = PLAYER_TYPE::NONE;
        }
        side.order = hasSide(which) ? ++sidesDrawn : 0;

        const SquareObject* other = neighbour(which);
        side.line->stopActions();
        // A remaining line fades back in, but a border shared with a completed neighbour stays
        // invisible.
        if (hasSide(which) && !(other && other->isCompleted))
            side.line->run(fadeTo(1s, OPAQUE));
        else
            side.line->opacity = 0;
    }
}

// Neither owner nor completion is saved, since restore and checkSquare rebuild both from the
// sides.
SavedSquare SquareObject::record() const {
    return {.orders = {leftOrder(), rightOrder(), topOrder(), bottomOrder()},
            .owners = {getLeftSide(), getRightSide(), getTopSide(), getBottomSide()},
            .hidden = hiddenPowerUp};
}

// Expects a square with no sides yet, since drawSide skips drawn ones and counts on from
// sidesDrawn.
void SquareObject::restore(const SavedSquare& saved) {
    // In the order in which they were drawn, so that the fourth side names the owner again.
    for (int order = 1; order <= 4; ++order)
        for (SIDE side : ALL_SIDES)
            if (saved.isDrawn(side) && saved.orders[sideIndex(side)] == order)
                setSide(side, saved.owners[sideIndex(side)]);
    updatePowerUp(saved.hidden);
}
