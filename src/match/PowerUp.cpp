#include "match/PowerUp.h"

#include "match/GameScene.h"
#include "match/Rules.h"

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
    if (kind == POWER_UP::UNVEIL)
        UnveilUse(owner, matchScreen);
    if (isMultiplier())
        MultUse(owner, matchScreen.armed);
    if (bool* flag = matchScreen.armed.flagOf(kind))
        *flag = true;
}

void PowerUp::disuse(Player& owner, GameScene& matchScreen) const {
    if (isMultiplier())
        MultDisuse(owner, matchScreen.armed);
    if (bool* flag = matchScreen.armed.flagOf(kind))
        *flag = false;
}

void PowerUp::MultUse(Player& owner, ArmedPowerUps& armed) const {
    armed.multiplierBoost = boostedMultiplier(kind, owner.getMultiplier()) - owner.getMultiplier();
    owner.increaseMultiplier(armed.multiplierBoost);
}

void PowerUp::MultDisuse(Player& owner, const ArmedPowerUps& armed) {
    // Once a square has spent it, the boost stays for the rest of the chain.
    if (armed.multiplierActive)
        owner.decreaseMultiplier(armed.multiplierBoost);
}

void PowerUp::UnveilUse(Player& owner, GameScene& matchScreen) {
    owner.activeUnveilPU();
    matchScreen.unveilPowerUps();
}
