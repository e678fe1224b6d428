#pragma once

#include "backend/Json.h"
#include "online/ListBoard.h"
#include "online/ListedPlayer.h"
#include "online/RivalView.h"

#include <optional>

/// What the lobby and the player search share: the board of their lists, what its rows lead to, and the rival view on
/// it, another player's standing with a favourite switch.
class OnlineSceneRival : public Layer {
public:
    /// The list's left half opens the view on the row's player.
    void setRival(const ListedPlayer& player);
    /// For a list's row, after the accepted challenge is made the current match: on to the choice of a world.
    void createGame();

protected:
    /// Puts the board on the screen, with what the rival view's favourite switch and button do.
    void addListBoard(const ListBoard::Layout& layout, const std::array<TabStrip::Tab, 3>& tabs, RivalView::Taps taps);
    /// The rival view in place of the list, and the rival's standing fetched anew.
    void showRivalView();
    /// Hands over to another screen.
    virtual void leaveFor(Ref<Scene> next, Seconds fade) = 0;

    /// Sets the switch by whether the rival is a favourite, and fetches the rival's standing.
    void searchProfileUser();
    void onUpdateProfileVS(bool ok, const Json& reply);
    void toggleFav();
    void favOn();
    void favOff();

    ListBoard* board = nullptr;
    ListedPlayer rival;
    bool rivalIsFavourite = false;
    /// Guards the replies about this rival, so that they can't be shown under the next one's name.
    std::optional<Lifetime> visit;
};
