#pragma once

#include "online/Documents.h"
#include "play/Person.h"

struct Position;

/// Every square closed but the top left one, 27 of them blue's and 26 red's: the one who closes it wins.
Position lastSquareLeft();
/// What the winner of lastSquareLeft earns: the coins of its 28 squares.
inline constexpr int LAST_SQUARE_WIN_COINS = 28 * 50 / 100;

/// The first turn of a match that red begins on a challenge from blue: the top line of the top left square, drawn on
/// `position`. Blue is to move.
MatchDocument firstTurnOn(const Position& position, const std::string& redId, const std::string& blueId);
/// The same on lastSquareLeft.
MatchDocument firstTurnOnTheLastSquare(const std::string& redId, const std::string& blueId);

void awaitResult(Person& person);
/// From the results to the lobby, where the profile has been saved and loaded again.
void backToLobby(Person& person);
/// The player's winning square is stored with its reply lost, and then its network goes down, until the game offers
/// to send it again.
void winUnheardAndGoOffline(Person& player);
