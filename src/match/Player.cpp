/*
 * Keeps one player's score and chain, and turns a press on a slot into its effect: the unveiling
 * kind is used up, an active slot is switched off, and an idle one is switched on. The scene holds
 * which slots are on.
 */
#include "match/Player.h"

#include "match/GameScene.h"

#include <utility>

void Player::addScore(int points) {
    setScore(score + points);
    scene.refreshScoresLabel();
}

int Player::calculateScores() {
    const int worth = getSquares() * pointsPerSquare * getMultiplier();
    // Cleared so that squares already paid for are not paid again.
    setSquares(0);
    return worth;
}

void Player::usePowerUp(int slot) {
    PowerUp& powerUp = slotAt(slot);
    if (powerUp.kind == POWER_UP::NONE)
        return;
    if (powerUp.kind == POWER_UP::UNVEIL) {
        // The slot is emptied before the effect runs, so the update below finds it free.
        std::exchange(powerUp, {}).use(*this, scene);
        scene.updatePowerUps();
    } else if (scene.slotActive(slot)) {
        deactivatePowerUp(slot);
    } else {
        activatePowerUp(slot);
    }
}

void Player::activatePowerUp(int slot) {
    // The boost of a multiplier has one shared place, so an active one must be taken back before
    // the new one overwrites it.
    deactivatePowerUps();
    scene.setSlotActive(slot, true);
    slotAt(slot).use(*this, scene);
    scene.showSlotActive(slot, kindIn(slot));
}

void Player::deactivatePowerUp(int slot) {
    scene.setSlotActive(slot, false);
    slotAt(slot).disuse(*this, scene);
    scene.showSlotAtRest(slot, kindIn(slot));
}

void Player::deactivatePowerUps() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (scene.slotActive(slot))
            deactivatePowerUp(slot);
}

SavedPlayerRecord Player::record() const {
    return {score, multiplier, squares, {powerUp1.kind, powerUp2.kind, powerUp3.kind}, unveil};
}

void Player::restore(const SavedPlayerRecord& saved, bool onlyPowerUps) {
    if (!onlyPowerUps) {
        setScore(saved.score);
        setMultiplier(saved.multiplier);
        setSquares(saved.squares);
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        createPowerUp(slot, saved.slots[slot]);
    if (saved.unveil)
        activeUnveilPU();
}
