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

    Cell getBoardPosition() const { return boardPosition; }
    PLAYER_TYPE getOwner() const { return owner; }
    bool getIsCompleted() const { return isCompleted; }
    /// Completed and paid for. A square that was closed on a hidden bomb is not.
    bool hasScored() const { return scored; }
    POWER_UP getHiddenPowerUp() const { return hiddenPowerUp; }
    /// Who drew the side.
    PLAYER_TYPE getSide(SIDE side) const { return sideAt(side).owner; }
    bool hasSide(SIDE side) const { return getSide(side) != PLAYER_TYPE::NONE; }
    int getActivationOrderOfSide(SIDE side) const { return sideAt(side).order; }
    int getNumSidesCompletes() const { return sidesDrawn; }
    engine::Vec2 getPositionLine(SIDE side) const { return sideAt(side).line->position; }
    /// Null at the board's border.
    SquareObject* neighbour(SIDE side) const;

    /// Draws a side, unless it is drawn.
    void setSide(SIDE side, PLAYER_TYPE player);
    /// Completes the square if its fourth side has just been drawn.
    void checkSquare();
    /// Turns the square over to the other side, with 50 points.
    void changeOwner(bool animated);
    /// A blast: empties the square and erases some of its sides.
    void clearSquare(SideSet erased, engine::Seconds wait);

    SavedSquare record() const;
    /// Draws the saved sides. Once every square has its own, `checkSquare` closes those that have four.
    void restore(const SavedSquare& saved);

    // Power-ups (SquareObjectPowerUps.cpp)

    /// Hides a power-up under the square.
    void updatePowerUp(POWER_UP kind);
    void showPowerUpSquare();
    /// Sets off a carried bomb or turn-around here, in place of any that was hidden.
    void powerUpComplete(POWER_UP kind);
    void launchClosePU(PLAYER_TYPE player);

    // Decoration (SquareObjectEffects.cpp)

    void launchParticlesStars();
    void launchParticlesExplosionwithDelay(engine::Seconds wait);
    void applyEffectBonus(engine::Seconds wait);
    void showBright(engine::Seconds wait);

private:
    struct Side {
        PLAYER_TYPE owner = PLAYER_TYPE::NONE;
        int order = 0; ///< 1 to 4 as the sides were drawn.
        engine::Sprite* line = nullptr;
    };

    Side& sideAt(SIDE side) { return sides[sideIndex(side)]; }
    const Side& sideAt(SIDE side) const { return sides[sideIndex(side)]; }

    void setIsCompleted();
    void completeSquare(PLAYER_TYPE player);
    void increaseScore(PLAYER_TYPE player);
    void eraseSides(SideSet erased);

    void launchPU(bool byCompletion);
    void activePowerUp(POWER_UP kind, bool launchedByCompletion);
    void endClosePU(PLAYER_TYPE closePlayer);
    void hidePowerUpSquare();
    const char* turnAroundAnimation(POWER_UP kind, bool byCompletion) const;

    void fadeLines();
    /// Shows the owner's piece, or none.
    void showPiece();
    void showRedSquare() { redSprite->visible = true; }
    void showBlueSquare();
    void hideRedSquare() { redSprite->visible = false; }
    void hideBlueSquare() { blueSprite->visible = false; }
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

    engine::Sprite* redSprite;
    engine::Sprite* blueSprite;
    engine::Sprite* animatedPiece;
    engine::Sprite* powerUpSprite;
};
