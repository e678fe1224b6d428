/*
 * Shows the power-up hidden in a square and sets it off. launchPU plays the icon's animation and
 * gives the scene a fuse, after which activePowerUp clears the stored kind and starts the matching
 * steal or explosion. The power-up that closes a square goes its own way, from launchClosePU to
 * endClosePU.
 */
#include "core/Catalog.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/SquareObject.h"

void SquareObject::updatePowerUp(POWER_UP kind) {
    hiddenPowerUp = kind;
    if (kind != POWER_UP::NONE)
        powerUpSprite->setImage(powerUpIcon(kind));
}

void SquareObject::showPowerUpSquare() {
    powerUpSprite->visible = true;
    powerUpSprite->opacity = 0;
    powerUpSprite->run(fadeTo(1s, 128));
}

void SquareObject::hidePowerUpSquare() {
    powerUpSprite->stopActions();
    powerUpSprite->visible = false;
}

void SquareObject::powerUpComplete(POWER_UP kind) {
    updatePowerUp(kind);
    launchPU(false);
}

void SquareObject::launchPU(bool byCompletion) {
    // The fuse captures this copy, so a later change of hiddenPowerUp does not alter what goes
    // off.
    const POWER_UP kind = hiddenPowerUp;
    if (kind == POWER_UP::NONE)
        return;
    Sprite& icon = *powerUpSprite;
    icon.stopActions();
    icon.setImage(powerUpIcon(kind));
    icon.scale = 1;
    // A hidden icon fades in from nothing, while one already on show goes on from its present
    // opacity, such as the 128 of showPowerUpSquare.
    if (!std::exchange(icon.visible, true))
        icon.opacity = 0;

    const Action swell = together(fadeTo(0.6s, OPAQUE), sequence(scaleTo(0.3s, 1.2), scaleTo(0.3s, 1)));
    // The fuse runs beside the icon's actions and does not wait for them: a bomb acts 0.05 s after
    // the 0.6 s swell, a turn-around 0.6 s after it.
    Seconds fuse = 0.6s;
    if (isBomb(kind)) {
        const char* fireball = kind == POWER_UP::BOMB ? "ANIMATION_BOMB_EXPLOSION" : "ANIMATION_BOMB_CROSS";
        icon.run(sequence(swell, animate(fireball), hideSelf()));
        fuse = 0.65s;
    } else if (isTurnAround(kind)) {
        icon.run(sequence(swell, animate(turnAroundAnimation(kind, byCompletion)), hideSelf()));
        fuse = 1.2s;
    } else {
        icon.run(sequence(together(fadeTo(0.6s, 180), scaleTo(0.6s, 1.3)), hideSelf()));
    }
    scene.startAnimationState(fuse, [this, kind, byCompletion] { activePowerUp(kind, byCompletion); });
}

const char* SquareObject::turnAroundAnimation(POWER_UP kind, bool byCompletion) const {
    const bool cross = kind == POWER_UP::CROSS_STEAL;
    if (!isCompleted)
        return cross ? "ANIMATION_POWERUP_TO_NOTHING" : "ANIMATION_POWERUP_NORMAL_TO_NOTHING";
    // The animation leads to the other player's colour: a completed square owned by PLAYER_1 turns
    // blue. On completion, scene.turn stands in for the owner.
    if ((byCompletion ? scene.turn : owner) == PLAYER_TYPE::PLAYER_1)
        return cross ? "ANIMATION_POWERUP_TO_BLUE" : "ANIMATION_POWERUP_NORMAL_TO_BLUE";
    return cross ? "ANIMATION_POWERUP_TO_RED" : "ANIMATION_POWERUP_NORMAL_TO_RED";
}

void SquareObject::activePowerUp(POWER_UP kind, bool launchedByCompletion) {
    // Cleared before the effect starts, so that a launchPU reached from it returns at once.
    hiddenPowerUp = POWER_UP::NONE;
    switch (kind) {
    case POWER_UP::STEAL: return scene.stealSquares(boardPosition);
    case POWER_UP::BOMB: return scene.explodeSquares(boardPosition, launchedByCompletion);
    case POWER_UP::CROSS_BOMB: return scene.explodeSquaresCross(boardPosition, launchedByCompletion);
    case POWER_UP::CROSS_STEAL: return scene.stealSquaresCross(boardPosition);
    default: return;
    }
}

void SquareObject::launchClosePU(PLAYER_TYPE player, int column, int row) {
    // Kept in fields because the delayed call captures only `this`.
    closePlayer = player;
    closeColumn = column;
    closeRow = row;
    const bool red = player == PLAYER_TYPE::PLAYER_1;
    powerUpSprite->stopActions();
    powerUpSprite->visible = true;
    powerUpSprite->scale = 1;
    powerUpSprite->opacity = OPAQUE;
    powerUpSprite->run(animate(red ? "ANIMATION_POWERUP_EXTRA_RED" : "ANIMATION_POWERUP_EXTRA_BLUE"));
    scene.startAnimationState(0.55s, [this] { endClosePU(); });
}

void SquareObject::endClosePU() {
    hidePowerUpSquare();
    scene.completeSquarePowerUp(closePlayer, closeColumn, closeRow);
}
