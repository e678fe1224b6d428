#pragma once

#include "core/Game.h"

/// One player's panel in the character selection: a character to page through, and three power-up roulettes.
class CharacterCard : public Sprite {
public:
    static constexpr int SLOTS = 3;

    /// What the two arrows do; the CPU's card has none.
    struct Arrows {
        Callback left;
        Callback right;
    };
    /// Paging writes straight into `playerCharacter`.
    CharacterCard(STRINGS title, CHARACTER& playerCharacter, Seconds flashTime, bool isCpu, Arrows arrows);

    CHARACTER character() const { return playerCharacter; }
    /// The CPU may play any character.
    bool isLocked() const;
    void update(Seconds) override { updateLocked(); }

    /// Makes the choice final.
    void freeze() { frozen = true; }
    bool isOnPicture(Vec2 point) const { return isTouchInside(point, *picture); }

    /// Steps to the next or the previous character, unless the choice is final; `updatePlayer` then shows it.
    bool turnPage(int step);
    /// Shows the character behind a white flash.
    void updatePlayer();

    /// Spins a slot until it is stopped. The CPU's slots never move: for them it answers false.
    bool spinRoulette(int slot);
    /// Reveals a slot's power-up with a bump, also when it has not spun yet.
    void stopRoulette(int slot, POWER_UP kind, float iconScale, float bump, Callback onSettled = {});

private:
    void showCharacter();
    void updateLocked() { lock->visible = isLocked(); }

    CHARACTER& playerCharacter;
    Seconds flashTime;
    bool isCpu;
    bool frozen = false;

    Sprite* picture;
    Sprite* lock;
    Sprite* glare;
    Label* name;
    std::array<Sprite*, SLOTS> roulettes{};
};
