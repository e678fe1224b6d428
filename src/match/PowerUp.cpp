/*
 * Turns a slot's kind into its effect on the match. The multiplier kinds raise the owner's
 * multiplier at once and remember by how much, the unveiling kind acts at once, and the other
 * armed kinds raise a flag in the scene's shared ArmedPowerUps, which disuse lowers again.
 */
#include "match/PowerUp.h"

#include "match/GameScene.h"
#include "match/Rules.h"

// Both multiplier kinds share one flag, so it does not tell which of them is on. UNVEIL and NONE
// have no flag and give null.
bool* ArmedPowerUps::flagOf(POWER_UP kind) {
    switch (kind) {
    case POWER_UP::MULT2:
    case POWER_UP::MULT4: return &multiplierActive;
    case POWER_UP::EXTRA: return &extraArmed;
    case POWER_UP::CLOSE: return &closeArmed;
    case POWER_UP::STEAL: return &stealArmed;
    case POWER_UP::BOMB: return &bombArmed;
    case POWER_UP::CROSS_BOMB: return &crossBombArmed;
    case POWER_UP::CROSS_STEAL: return &crossStealArmed;
    default: return nullptr;
    }
}

void PowerUp::use(Player& owner, GameScene& matchScreen) const {
    switch (kind) {
    case POWER_UP::MULT2: return Mult2Use(owner, matchScreen);
    case POWER_UP::MULT4: return Mult4Use(owner, matchScreen);
    case POWER_UP::EXTRA: return ExtraUse(matchScreen);
    case POWER_UP::CLOSE: return CloseUse(matchScreen);
    case POWER_UP::STEAL: return StealUse(matchScreen);
    case POWER_UP::BOMB: return BombUse(matchScreen);
    case POWER_UP::CROSS_BOMB: return CrossBombUse(matchScreen);
    case POWER_UP::CROSS_STEAL: return CrossStealUse(matchScreen);
    case POWER_UP::UNVEIL: return UnveilUse(owner, matchScreen);
    default: return;
    }
}

void PowerUp::disuse(Player& owner, GameScene& matchScreen) const {
    switch (kind) {
    case POWER_UP::MULT2: return Mult2Disuse(owner, matchScreen);
    case POWER_UP::MULT4: return Mult4Disuse(owner, matchScreen);
    case POWER_UP::EXTRA: return ExtraDisuse(matchScreen);
    case POWER_UP::CLOSE: return CloseDisuse(matchScreen);
    case POWER_UP::STEAL: return StealDisuse(matchScreen);
    case POWER_UP::BOMB: return BombDisuse(matchScreen);
    case POWER_UP::CROSS_BOMB: return CrossBombDisuse(matchScreen);
    case POWER_UP::CROSS_STEAL: return CrossStealDisuse(matchScreen);
    // UNVEIL ends here too, since its effect is not taken back.
    default: return;
    }
}

void PowerUp::MultUse(Player& owner, GameScene& matchScreen) const {
    ArmedPowerUps& armed = matchScreen.armed;
    // Worked out before the multiplier changes, as new minus old: MULT4 at 3 gives 12 - 3 = 9, and
    // taking 9 off later leads back to 3.
    armed.multiplierBoost = boostedMultiplier(kind, owner.getMultiplier()) - owner.getMultiplier();
    owner.increaseMultiplier(armed.multiplierBoost);
    armed.multiplierActive = true;
}

void PowerUp::MultDisuse(Player& owner, GameScene& matchScreen) const {
    // Once a square has spent it, the boost stays for the rest of the chain.
    if (std::exchange(matchScreen.armed.multiplierActive, false))
        owner.decreaseMultiplier(matchScreen.armed.multiplierBoost);
}

// The flag is used without a null check, so call this just for kinds that flagOf knows.
void PowerUp::arm(GameScene& matchScreen, bool armed) const {
    *matchScreen.armed.flagOf(kind) = armed;
}

void PowerUp::UnveilUse(Player& owner, GameScene& matchScreen) {
    owner.activeUnveilPU();
    matchScreen.unveilPowerUps();
}
