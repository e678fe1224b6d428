#pragma once

#include "backend/Json.h"
#include "online/ListedPlayer.h"

#include <optional>

class RivalView;

/// The lobby's rival view, another player's standing with a favourite switch, which the player search shows too.
class OnlineSceneRival : public Layer {
public:
    /// The list's left half opens the view on the row's player.
    void setRival(const ListedPlayer& player);

protected:
    /// Sets the switch by whether the rival is a favourite, and fetches the rival's standing.
    void searchProfileUser();
    void onUpdateProfileVS(bool ok, const Json& reply);
    void toggleFav();
    void favOn();
    void favOff();

    /// The screen's board holds the view.
    RivalView* rivalView = nullptr;
    ListedPlayer rival;
    bool rivalIsFavourite = false;
    /// Guards the replies about this rival, so that they can't be shown under the next one's name.
    std::optional<Lifetime> visit;
};
