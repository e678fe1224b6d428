/*
 * Turns touches into played lines, both the local player's and those made in code. Local touches
 * arrive through the onTouch functions, which check whose turn it is; simulated ones call
 * touchBegan and moveLine directly. heldDot ties the steps together: touchBegan sets it,
 * releaseDot clears it, and moving, drawing and sparks need it. touchRecord is filled along the
 * way for recordMove.
 */
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/ParticleManager.h"
#include "match/PointGame.h"
#include "match/SquareObject.h"

#include <cmath>

namespace {

/// A drag this long plays its line...
constexpr float DRAG_TO_PLAY = 24;
/// ...unless it jumped beyond this, to the right or upwards.
constexpr float DRAG_CUT_OFF = 40;

constexpr Seconds GLIDE_TIME = 0.6s;
constexpr float LINE_WIDTH = 3;
constexpr Color CPU_LINE{255, 250, 121};

/// By direction.
constexpr std::array<Vec2, 5> GLIDES{{{0, 0}, {-PITCH, 0}, {PITCH, 0}, {0, PITCH}, {0, -PITCH}}};

// Dots stand one PITCH apart, so their touch areas meet without gaps.
bool isOnPiece(Vec2 point, const Node& piece) {
    return isTouchInside(point, piece.position, {PITCH, PITCH}, Anchor::CENTRE);
}

} // namespace

bool GameScene::takesInput() const {
    return state == State::Playing && isOwnTurn() && !isPaused();
}

bool GameScene::onTouchBegan(Vec2 point) {
    if (!takesInput())
        return false;
    touchBegan(point);
    return true;
}

void GameScene::onTouchMoved(Vec2 point) {
    if (takesInput() && heldDot)
        touchMoved(point);
}

void GameScene::onTouchEnded(Vec2) {
    onTouchCancelled();
}

void GameScene::onTouchCancelled() {
    // On anybody else's turn the dot is theirs.
    if (isOwnTurn())
        touchEnded();
}

// Squares get the tap before dots do; one that accepts it ends the search, and the tap is recorded
// as a move of its own.
void GameScene::touchBegan(Vec2 point) {
    touchRecord = currentMove();
    for (SquareObject* square : squares) {
        if (!square->isTouched(point))
            continue;
        touchRecord.square = square->getBoardPosition();
        if (touchBeganSquareTouched(*square)) {
            touchRecord.delay = static_cast<float>(DataCache::DELAY_LAUNCH.count() * 2);
            return recordMove();
        }
    }

    // An armed item that waits for a square keeps a tap that no square accepted from picking up a
    // dot.
    if (slotActive()) {
        const bool waitsForSquare = !armed.extraArmed && !armed.multiplierActive;
        if (waitsForSquare)
            return;
        engine::log("Should continue with touch");
    }
    const auto dot = std::ranges::find_if(dots, [point](const PointGame* each) { return isOnPiece(point, *each); });
    if (dot != dots.end()) {
        touchRecord.dot = dotIndex((*dot)->getPointIndexPosition());
        touchBeganPointTouched(**dot);
    }
}

void GameScene::touchBeganPointTouched(PointGame& dot) {
    heldDot = &dot;
    lineStart = dot.position;
    // Dots are placed LIFT away from their grid point, so adding it back starts the line on the
    // grid.
    lineEnd = dot.position + PointGame::LIFT;
    if (turn == PLAYER_TYPE::PREFILL)
        return;
    SoundManager::playFX(FX::DOT_HELD);
    dot.stopActions();
    dot.run(tintTo(0.3s, colorOf(turn)));
}

void GameScene::touchMoved(Vec2 point) {
    moveClosed = false;
    if (!dotHeld())
        return;
    const Vec2 drag = point - lineStart;
    // Whole units are compared, so a drag of 10.2 by 10.9 counts as a tie and is ignored. A drag
    // of {30, 12} is horizontal with length 30 and plays to the right; {-50, 5} plays to the left.
    const float sideways = std::trunc(std::abs(drag.x));
    const float upright = std::trunc(std::abs(drag.y));
    const bool horizontal = sideways > upright;
    const float length = horizontal ? drag.x : drag.y;
    if (sideways == upright || length > DRAG_CUT_OFF)
        return;

    lineEnd = lineStart + PointGame::LIFT + (horizontal ? Vec2{length, 0} : Vec2{0, length});
    if (length > DRAG_TO_PLAY)
        horizontal ? moveRight() : moveUp();
    else if (length < -DRAG_TO_PLAY)
        horizontal ? moveLeft() : moveDown();
}

// move calls this after playLine, so the turn read here is the one the line left behind.
void GameScene::touchEnded() {
    releaseDot();
    if (turn == PLAYER_TYPE::CPU)
        scheduleCpuMove();
}

void GameScene::releaseDot() {
    // Cleared at once, so a second call does nothing: playLine releases the dot, and move then
    // does so again through touchEnded.
    PointGame* dot = std::exchange(heldDot, nullptr);
    if (!dot || turn == PLAYER_TYPE::PREFILL)
        return;
    dot->stopActions();
    dot->run(tintTo(0.3s, WHITE));
}

// During set-up the line is played at once. Otherwise the hand glides first, and the line follows
// when it arrives.
void GameScene::moveLine(Direction direction) {
    moveClosed = false;
    if (state == State::SetUp && dotHeld())
        return move(direction);
    if (!dotHeld() || !isDirection(direction))
        return;
    // draw stretches a simulated line from lineStart to the hand without adding LIFT, so the start
    // must already be on the grid.
    lineStart = lineEnd;
    showHand(lineEnd, GLIDE_TIME);
    handNode->run(moveBy(GLIDE_TIME, GLIDES[static_cast<int>(direction)]));
    schedule(GLIDE_TIME, [this, direction] { move(direction); });
}

// Ends the touch even when no line could be played, so a CPU turn still gets its next try
// scheduled.
void GameScene::move(Direction direction) {
    touchRecord.direction = direction;
    if (dotHeld() && isDirection(direction))
        playLine(direction);
    touchEnded();
}

void GameScene::playLine(Direction direction) {
    sideAdded = false;
    resetCountedLines();
    // Of the line's two squares, the one below it or to its right comes second, unless it hides a bomb.
    SquareSide first = lineFrom(heldDot->getPointIndexPosition(), direction);
    if (!checkBombs(first.square))
        first = across(first);
    explosionRan = false;
    updateSquare(first);
    // An explosion set off by the first square cancels the update of the second.
    if (!explosionRan)
        updateSquare(across(first));
    explosionRan = false;

    if (endTurn())
        recordMove();
    resetVarsTouchMove();
}

void GameScene::resetVarsTouchMove() {
    glintTimer = GLINT_INTERVAL;
    releaseDot();
}

void GameScene::createHand() {
    handNode = add(make<Node>(), MatchZ::HAND);
    handSprite = handNode->add(sprite("Hand01.png"), {.at = Vec2{0, 15}, .anchor = Anchor::TOP, .opacity = 0});
    handSprite->rotation = -25;
}

// The time includes both fades: 0.6s gives 0.1s in, 0.4s held and 0.1s out. It must not be below
// 0.2s, or the wait turns negative.
void GameScene::showHand(Vec2 point, Seconds time) {
    handNode->position = point;
    handSprite->run(sequence(fadeIn(0.1s), delay(time - 0.2s), fadeOut(0.1s)));
}

// Needs a held dot. Dots run from 0 to BOARD_COLUMNS and BOARD_ROWS inclusive, so a dot at either
// limit has no line leading outwards.
bool GameScene::isDragOnBoard() const {
    const Cell dot = heldDot->getPointIndexPosition();
    const Vec2 drag = lineEnd - (lineStart + PointGame::LIFT);
    return !(dot.column == 0 && drag.x < 0) && !(dot.column == BOARD_COLUMNS && drag.x > 0) &&
           !(dot.row == 0 && drag.y > 0) && !(dot.row == BOARD_ROWS && drag.y < 0);
}

void GameScene::draw(Canvas& canvas, const Transform& toWindow, float) const {
    if (!heldDot)
        return;
    if (!isOwnTurn())
        canvas.line(toWindow(lineStart), toWindow(handNode->position), LINE_WIDTH,
                    turn == PLAYER_TYPE::CPU ? CPU_LINE : colorOf(turn));
    else if (isDragOnBoard())
        canvas.line(toWindow(lineStart + PointGame::LIFT), toWindow(lineEnd), LINE_WIDTH, colorOf(turn));
}

void GameScene::launchDragSparks() {
    if (!heldDot || notMyTurn || (isOwnTurn() && !isDragOnBoard()))
        return;
    const bool red = turn == PLAYER_TYPE::PLAYER_1;
    // The CPU's sparks follow the gliding hand, because lineEnd stays at the dot during its
    // stroke.
    const Vec2 tip = turn == PLAYER_TYPE::CPU ? handNode->position : lineEnd;
    (red ? redParticles : blueParticles)->launchParticlesInCircle(red ? 3 : 2, WHITE, tip, 15, 15, 0.5f, 0.5f);
}
