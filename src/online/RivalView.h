#pragma once

#include "online/StandingCard.h"

/// The ids of the player's favourites, without the gaps that removed ones leave.
std::vector<std::string> favouriteIds();

/// Another player's standing, with the favourite switch and one button, whose taps go to the screen that shows it.
class RivalView : public StandingCard {
public:
    /// The button of the lobby only says "Waiting", as everyone listed there already has a match or a challenge.
    enum class Button { Waiting, Challenge };

    struct Taps {
        Callback onSwitch;
        Callback onButton;
    };

    RivalView(Button button, Taps taps);

    void showFavourite(bool favourite) { tick->visible = favourite; }
    /// The search's button offers a challenge, or says that one is under way and does nothing.
    void offerChallenge(bool offered);

private:
    MenuItem* challengeButton = nullptr;
    MenuItem* waitingButton;
    Sprite* tick;
};
