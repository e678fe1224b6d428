#pragma once

#include "online/ListedPlayer.h"

/// A player's name and rating, above the counts of matches won and lost. Its origin is the middle of the name's plate.
class StandingCard : public Node {
public:
    void setName(std::string name) { line.name->setText(std::move(name)); }
    void setStanding(int score, int won, int lost);

protected:
    StandingCard();

private:
    Label* addCounter(STRINGS title, float x);

    NameLine line;
    Label* wins;
    Label* losses;
};
