#pragma once

#include "backend/Json.h"
#include "online/StandingCard.h"

#include <functional>
#include <optional>

/// The ids of the player's favourites, without the gaps that removed ones leave.
std::vector<std::string> favouriteIds();

/// Another player's standing, with the favourite switch and one button.
class RivalView : public StandingCard {
public:
    /// The button of the lobby only says "Waiting", as everyone listed there already has a match or a challenge.
    enum class Button { Waiting, Challenge };

    /// The members of the owning screen that the switch, the button and the replies reach; each passes on to the
    /// view. Any that a screen leaves empty is the view's own.
    struct Owner {
        Callback searchProfileUser;
        Callback toggleFav;
        Callback challengePofile;
        Callback favOn;
        Callback favOff;
        std::function<void(bool, const Json&)> onUpdateProfileVS;
        std::function<void(bool)> onEndCreateChallenge;
    };

    RivalView(Button button, Owner owner);

    void setRival(const ListedPlayer& player);
    /// The search's button offers a challenge, or says that one is under way and does nothing.
    void offerChallenge(bool offered);
    /// Sets the switch, and fetches the rival's standing.
    void searchProfileUser();
    void onUpdateProfileVS(bool ok, const Json& reply);
    void favOn() { tick->visible = true; }
    void favOff() { tick->visible = false; }
    void toggleFav();
    void challengePofile();
    void onEndCreateChallenge(bool ok);

private:
    Owner owner;
    ListedPlayer rival;
    MenuItem* challengeButton = nullptr;
    MenuItem* waitingButton;
    Sprite* tick;
    /// Guards the replies about this rival, so that they can't be shown under the next one's name.
    std::optional<Lifetime> visit;
};
