#pragma once

#include "backend/Json.h"

#include <string>

/// What one device does to its account, each step through the game's own code for keeping, merging and saving the
/// account's changes. The device program reaches that code through here alone.
namespace AccountSteps {

/// The login chain from its first request, as the login panel starts it.
void logIn(const std::string& mail, const std::string& password);

/// The host's confirmation of a coin pack, 1 to 4.
void buyCoinPack(int pack);
/// The store's Buy on a power-up or a world, by its place in that tab; false when the store refuses it, for want of
/// coins, or the world is owned already.
bool buyPowerUp(int product);
bool buyWorld(int product);
/// Play on the loadout of a match, carrying one power-up of a stock slot.
void playLoadout(const std::string& matchKey, int slot);
/// The end of a match and its results screen; false when the account had counted that match already.
bool countResult(const std::string& matchKey, bool won, int coins);

/// The last turn of a match, won: its result is kept as provisional before the turn goes, and counts as the match
/// counts it once the service has stored the turn.
void playLastTurn(const Json& turn, int coins);

/// A save of the player's values, as the results screen and the store make it.
void save();
/// A read of the profile, as the store makes it when it opens.
void refresh();

/// The player's values, and how many of each stock slot the loadouts played so far have carried into their matches.
Json values();

} // namespace AccountSteps
