#pragma once

#include "core/Game.h"
#include "screens/widgets/Swipe.h"

/// One player's panel in the character selection: a character to page through, and three power-up roulettes.
class CharacterCard : public Sprite {
public:
    static constexpr int SLOTS = 3;

    /// Paging writes straight into `playerCharacter`.
    CharacterCard(STRINGS title, CHARACTER& playerCharacter, Seconds flashTime, bool isCpu);

    CHARACTER character() const { return playerCharacter; }
    /// The CPU may play any character.
    bool isLocked() const;
    void update(Seconds) override { updateLocked(); }

    /// Makes the choice final.
    void freeze() { frozen = true; }
    void beginSwipe(Vec2 point);
    void followSwipe(Vec2 point);
    void endSwipe() { touchOnPlayer.end(); }

    /// Spins a slot for a second after `wait`, then calls `onSpun`. The CPU's slots never move.
    void runRoulette(int slot, Seconds wait, Callback onSpun);
    /// Reveals a slot's power-up with a bump, also when it has not spun yet.
    void stopRoulette(int slot, POWER_UP kind, float iconScale, float bump, Callback onSettled = {});

private:
    void turnPage(int step);
    void updatePlayer();
    void updateLocked() { lock->visible = isLocked(); }

    CHARACTER& playerCharacter;
    Seconds flashTime;
    bool isCpu;
    bool frozen = false;
    Swipe touchOnPlayer;

    Sprite* picture;
    Sprite* lock;
    Sprite* glare;
    Label* name;
    std::array<Sprite*, SLOTS> roulettes{};
};
