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

    static PowerUp create(POWER_UP kind) { return {kind}; }

    /// Arms the kind's effect, or, for the magnifying glass, shows the hidden power-ups.
    void use(Player& owner, GameScene& matchScreen) const;
    /// Disarms it.
    void disuse(Player& owner, GameScene& matchScreen) const;

    void Mult2Use(Player& owner, GameScene& matchScreen) const { MultUse(owner, matchScreen); }
    void Mult4Use(Player& owner, GameScene& matchScreen) const { MultUse(owner, matchScreen); }
    void ExtraUse(GameScene& matchScreen) const { arm(matchScreen, true); }
    void CloseUse(GameScene& matchScreen) const { arm(matchScreen, true); }
    void StealUse(GameScene& matchScreen) const { arm(matchScreen, true); }
    void BombUse(GameScene& matchScreen) const { arm(matchScreen, true); }
    void CrossBombUse(GameScene& matchScreen) const { arm(matchScreen, true); }
    void CrossStealUse(GameScene& matchScreen) const { arm(matchScreen, true); }
    static void UnveilUse(Player& owner, GameScene& matchScreen);

    void Mult2Disuse(Player& owner, GameScene& matchScreen) const { MultDisuse(owner, matchScreen); }
    void Mult4Disuse(Player& owner, GameScene& matchScreen) const { MultDisuse(owner, matchScreen); }
    void ExtraDisuse(GameScene& matchScreen) const { arm(matchScreen, false); }
    void CloseDisuse(GameScene& matchScreen) const { arm(matchScreen, false); }
    void StealDisuse(GameScene& matchScreen) const { arm(matchScreen, false); }
    void BombDisuse(GameScene& matchScreen) const { arm(matchScreen, false); }
    void CrossBombDisuse(GameScene& matchScreen) const { arm(matchScreen, false); }
    void CrossStealDisuse(GameScene& matchScreen) const { arm(matchScreen, false); }

private:
    void MultUse(Player& owner, GameScene& matchScreen) const;
    void MultDisuse(Player& owner, GameScene& matchScreen) const;
    /// Sets or clears this kind's flag.
    void arm(GameScene& matchScreen, bool armed) const;
};
