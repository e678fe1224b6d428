#pragma once

#include "core/Game.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Another player, as a row of an online list shows them.
struct ListedPlayer {
    /// What the right half of the row offers.
    enum class State { Waiting, Accept, Challenge, YourTurn };

    static constexpr int UNKNOWN_SCORE = 1000;

    std::string id;
    std::string name;
    State state = State::Waiting;
    int score = UNKNOWN_SCORE;
    /// As the player's profile names it, once that has been read.
    std::optional<CHARACTER> character;
};

using ListedPlayers = std::vector<ListedPlayer>;

/// No list holds more rows than this.
inline constexpr std::size_t MAX_LISTED = 128;

/// Looks up the players' ratings and characters, and hands the players on, also when that fails.
void searchScores(ListedPlayers players, std::function<void(const ListedPlayers&)> onDone);

/// A card for each player: the name and rating above "View Profile" and the state's badge.
std::vector<Ref<Node>> playerRows(const ListedPlayers& players);

/// A transparent node of the size of a row.
Ref<Node> blankRow();

/// Writes a name, "SCORE" and a rating in a line across a plate.
struct NameLine {
    /// `y` counts from the plate's middle, and `scoreInset` from its right edge.
    NameLine(Node& plate, float y, float scoreInset);

    Label* name;
    Label* score;
};
