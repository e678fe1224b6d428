#include "match/PowerUp.h"

#include "match/Player.h"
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

void PowerUp::use(Player& owner, ArmedPowerUps& armed) const {
    if (kind == POWER_UP::UNVEIL)
        owner.activeUnveilPU();
    if (isMultiplier()) {
        armed.multiplierBoost = boostedMultiplier(kind, owner.getMultiplier()) - owner.getMultiplier();
        owner.increaseMultiplier(armed.multiplierBoost);
    }
    if (bool* flag = armed.flagOf(kind))
        *flag = true;
}

void PowerUp::disuse(Player& owner, ArmedPowerUps& armed) const {
    if (isMultiplier() && armed.multiplierActive)
        owner.decreaseMultiplier(armed.multiplierBoost);
    if (bool* flag = armed.flagOf(kind))
        *flag = false;
}
