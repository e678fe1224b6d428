#pragma once

#include "core/Records.h"
#include "match/PowerUp.h"
#include "match/Rules.h"

#include <algorithm>
#include <array>

class GameScene;

/// One side of a match: its score, the chain of squares of its turn, and its three slots, which count from 0.
class Player {
public:
    explicit Player(GameScene& match) : scene(match) {}

    int getScore() const { return score; }
    void setScore(int value) { score = std::max(value, 0); }
    /// Also shows the new score.
    void addScore(int points);

    int getSquares() const { return squares; }
    void setSquares(int value) { squares = std::max(value, 0); }
    void increaseSquare(int count) { setSquares(squares + count); }

    int getMultiplier() const { return multiplier; }
    void setMultiplier(int value) { multiplier = std::max(value, 0); }
    void increaseMultiplier(int amount) { setMultiplier(multiplier + amount); }
    void decreaseMultiplier(int amount) { setMultiplier(multiplier - amount); }

    /// The worth of the squares that have not been scored yet. It is given once.
    int calculateScores();

    bool getUnveilPU() const { return unveil; }
    void activeUnveilPU() { unveil = true; }

    /// A slot whose power-up is of kind none is empty.
    const PowerUp& powerUpIn(int slot) const { return this->*SLOTS[slot]; }
    POWER_UP kindIn(int slot) const { return powerUpIn(slot).kind; }
    void createPowerUp(int slot, POWER_UP kind) { this->*SLOTS[slot] = PowerUp::create(kind); }
    /// A press on the slot's button.
    void usePowerUp(int slot);
    void deactivatePowerUp(int slot);
    /// Switches off whichever slot is on.
    void deactivatePowerUps();

    SavedPlayerRecord record() const;
    void restore(const SavedPlayerRecord& saved, bool onlyPowerUps);

private:
    void activatePowerUp(int slot);

    static constexpr int pointsPerSquare = POINTS_PER_SQUARE;

    GameScene& scene;
    int score = 0;
    int squares = 0;
    int multiplier = 0;
    PowerUp powerUp1;
    PowerUp powerUp2;
    PowerUp powerUp3;
    /// The slots in their order.
    static constexpr std::array<PowerUp Player::*, SLOT_COUNT> SLOTS{&Player::powerUp1, &Player::powerUp2,
                                                                     &Player::powerUp3};
    PowerUp& slotAt(int slot) { return this->*SLOTS[slot]; }
    bool unveil = false;
};
