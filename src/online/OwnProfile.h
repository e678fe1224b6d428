#pragma once

// How the lobby and the player search show the player's own account.

#include "online/StandingCard.h"

class Sparkle;

/// One picture for each of the three ranks.
using StarPictures = std::array<std::string_view, 3>;

/// Lays a star over a plaque for each rank that the player's rating has reached.
void setStarsProfile(Node& plaque, const StarPictures& stars, Vec2 at);

/// The lobby's Stats tab: the standing, the coins and the button to buy more.
class OwnStats : public StandingCard {
public:
    explicit OwnStats(Callback onBuyCoins);

    void updateCoins();
    /// The first or the second sparkle on the coins.
    void startSparkle(std::size_t which);

private:
    Label* coins;
    std::array<Sparkle*, 2> sparkles;
};

/// The strip above the player search.
class MiniProfile : public Sprite {
public:
    explicit MiniProfile(Callback onCompleteProfile);

    void updateCoins();

private:
    void addCounter(STRINGS title, int count, float x);

    Label* coins;
};
