#pragma once

#include "core/Types.h"

class GameScene;
class Player;

/// The power-ups that are switched on and wait for a move or a touch.
struct ArmedPowerUps {
    bool extraArmed = false;
    bool closeArmed = false;
    bool stealArmed = false;
    bool bombArmed = false;
    bool crossStealArmed = false;
    bool crossBombArmed = false;
    bool multiplierActive = false;
    int multiplierBoost = 0; ///< What the active multiplier added, so that it can be taken back.

    /// The flag of a kind; null for a kind that is never armed.
    bool* flagOf(POWER_UP kind);
};

/// What a player carries in one slot. A spent slot holds the kind NONE.
struct PowerUp {
    POWER_UP kind = POWER_UP::NONE;

    void use(Player& owner, GameScene& matchScreen) const;
    void disuse(Player& owner, GameScene& matchScreen) const;

private:
    bool isMultiplier() const { return kind == POWER_UP::MULT2 || kind == POWER_UP::MULT4; }
    void MultUse(Player& owner, ArmedPowerUps& armed) const;
    static void MultDisuse(Player& owner, const ArmedPowerUps& armed);
    static void UnveilUse(Player& owner, GameScene& matchScreen);
};
