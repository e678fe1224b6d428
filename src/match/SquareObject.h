#pragma once

#include "core/Records.h"
#include "engine/Sprite.h"
#include "match/Rules.h"

#include <array>

class GameScene;

/// A square of the board with the four lines around it. What it *is* changes at once, or on the match's timeline;
/// what it *shows* follows in animations that no rule waits for or looks at.
class SquareObject : public engine::Node {
public:
    SquareObject(GameScene& match, Cell cell, engine::Vec2 boardOrigin);
    static engine::Ref<SquareObject> create(GameScene& match, Cell cell, engine::Vec2 boardOrigin) {
        return engine::make<SquareObject>(match, cell, boardOrigin);
    }

    Cell getBoardPosition() const { return boardPosition; }
    void setBoardPosition(Cell cell) { boardPosition = cell; }
    PLAYER_TYPE getOwner() const { return owner; }
    bool getIsCompleted() const { return isCompleted; }
    /// Completed and paid for. A square that was closed on a hidden bomb is not.
    bool hasScored() const { return scored; }
    POWER_UP getHiddenPowerUp() const { return hiddenPowerUp; }
    /// Who drew the side; nobody for a value that is no side.
    PLAYER_TYPE getSide(SIDE side) const { return isSide(side) ? sideAt(side).owner : PLAYER_TYPE::NONE; }
    bool hasSide(SIDE side) const { return getSide(side) != PLAYER_TYPE::NONE; }
    PLAYER_TYPE getLeftSide() const { return leftSide(); }
    PLAYER_TYPE getRightSide() const { return rightSide(); }
    PLAYER_TYPE getTopSide() const { return topSide(); }
    PLAYER_TYPE getBottomSide() const { return bottomSide(); }
    PLAYER_TYPE leftSide() const { return sideAt(SIDE::LEFT).owner; }
    PLAYER_TYPE rightSide() const { return sideAt(SIDE::RIGHT).owner; }
    PLAYER_TYPE topSide() const { return sideAt(SIDE::TOP).owner; }
    PLAYER_TYPE bottomSide() const { return sideAt(SIDE::BOTTOM).owner; }
    /// 1 to 4 as the sides were drawn, 0 while undrawn, and -1 for a value that is no side.
    int getActivationOrderOfSide(SIDE side) const { return isSide(side) ? sideAt(side).order : -1; }
    int leftOrder() const { return sideAt(SIDE::LEFT).order; }
    int rightOrder() const { return sideAt(SIDE::RIGHT).order; }
    int topOrder() const { return sideAt(SIDE::TOP).order; }
    int bottomOrder() const { return sideAt(SIDE::BOTTOM).order; }
    int getNumSidesCompletes() const { return sidesDrawn; }
    /// Where the line of a side lies; a value that is no side gives the bottom one.
    engine::Vec2 getPositionLine(SIDE side) const;
    const engine::Sprite& leftLine() const { return *sideAt(SIDE::LEFT).line; }
    const engine::Sprite& rightLine() const { return *sideAt(SIDE::RIGHT).line; }
    const engine::Sprite& topLine() const { return *sideAt(SIDE::TOP).line; }
    const engine::Sprite& bottomLine() const { return *sideAt(SIDE::BOTTOM).line; }
    /// 0 nothing, 1 the blue piece, 2 the red piece, 3 the power-up that it hides.
    int shownPiece() const;
    /// Null at the board's border.
    SquareObject* neighbour(SIDE side) const;
    /// Whether a touch at that point of the window lands on the square's empty piece.
    bool isTouched(engine::Vec2 point) const;

    /// Draws a side through its own setter; a value that is no side draws nothing.
    void setSide(SIDE side, PLAYER_TYPE player);
    /// Each draws its side, unless it is drawn.
    void setLeftSide(PLAYER_TYPE player) { drawSide(SIDE::LEFT, player); }
    void setRightSide(PLAYER_TYPE player) { drawSide(SIDE::RIGHT, player); }
    void setTopSide(PLAYER_TYPE player) { drawSide(SIDE::TOP, player); }
    void setBottomSide(PLAYER_TYPE player) { drawSide(SIDE::BOTTOM, player); }
    /// Completes the square if its fourth side has just been drawn.
    void checkSquare();
    /// Turns the square over to the other side, with 50 points; an animated turn starts after the wait.
    void changeOwner(engine::Seconds wait, bool animated);
    /// A blast: empties the square and erases some of its sides. With `keepCount` it neither gives points back nor
    /// counts as a square lost: the square was closed on the very bomb that clears it, and never scored.
    void clearSquare(SideSet erased, bool keepCount, engine::Seconds wait);

    SavedSquare record() const;
    /// Draws the saved sides. Once every square has its own, `checkSquare` closes those that have four.
    void restore(const SavedSquare& saved);

    // Power-ups (SquareObjectPowerUps.cpp)

    /// Hides a power-up under the square.
    void updatePowerUp(POWER_UP kind);
    void showPowerUpSquare();
    /// Sets off a carried bomb or turn-around here, in place of any that was hidden.
    void powerUpComplete(POWER_UP kind);
    /// The Square power-up, played by touch on the square at that column and row.
    void launchClosePU(PLAYER_TYPE player, int column, int row);

    // Decoration (SquareObjectEffects.cpp)

    void launchParticlesStars();
    void launchParticlesStarsWithDelay(engine::Seconds wait);
    void launchParticlesExplosionwithDelay(engine::Seconds wait);
    void applyEffectBonus(engine::Seconds wait);
    void showBright(engine::Seconds wait);

private:
    struct Side {
        PLAYER_TYPE owner = PLAYER_TYPE::NONE;
        int order = 0; ///< 1 to 4 as the sides were drawn.
        engine::Sprite* line = nullptr;
    };

    static constexpr bool isSide(SIDE side) { return side >= SIDE::LEFT && side <= SIDE::BOTTOM; }
    Side& sideAt(SIDE side) { return sides[sideIndex(side)]; }
    const Side& sideAt(SIDE side) const { return sides[sideIndex(side)]; }
    void drawSide(SIDE side, PLAYER_TYPE player);

    void setIsCompleted();
    void completeSquare(PLAYER_TYPE player);
    void increaseScore(PLAYER_TYPE player);
    void eraseSides(SideSet erased);

    void launchPU(bool byCompletion);
    void activePowerUp(POWER_UP kind, bool launchedByCompletion);
    void endClosePU();
    void hidePowerUpSquare();
    const char* turnAroundAnimation(POWER_UP kind, bool byCompletion) const;

    void fadeLines();
    /// Shows the owner's piece, or none.
    void showPiece();
    void showRedSquare() { redSprite->visible = true; }
    void showBlueSquare();
    void hideRedSquare() { redSprite->visible = false; }
    void hideBlueSquare() { blueSprite->visible = false; }
    /// Back among the pieces, once an animation of its own is over.
    void setCorrectZ();
    /// Plays an animation in place of the piece, and then shows whatever the square has become.
    void animatePiece(const char* animation, bool red);
    void launchScore(int value, PLAYER_TYPE player, engine::Seconds wait, bool floating);
    void launchParticlesExplosion();

    GameScene& scene;
    Cell boardPosition;
    std::array<Side, 4> sides;
    int sidesDrawn = 0;
    PLAYER_TYPE owner = PLAYER_TYPE::NONE;
    bool isCompleted = false;
    bool scored = false;
    POWER_UP hiddenPowerUp = POWER_UP::NONE;
    /// The Square power-up played here, while its animation runs.
    PLAYER_TYPE closePlayer = PLAYER_TYPE::NONE;
    int closeColumn = 0;
    int closeRow = 0;

    engine::Sprite* emptySprite;
    engine::Sprite* redSprite;
    engine::Sprite* blueSprite;
    engine::Sprite* animatedPiece;
    engine::Sprite* powerUpSprite;
};
