#pragma once

#include "play/Device.h"
#include "play/MatchPosition.h"
#include "support/ServiceClient.h"

#include <random>

/// Somebody who plays online by touch: quickly, greedily, fond of power-ups, and patient with a bad network.
class Person : public Device {
public:
    /// Creates the account in the game, and ends in the lobby.
    Person(const ServiceProcess& service, const std::string& name, const Options& options);

    // Getting about (Person.cpp)

    /// Kills the game and starts it again, as far as the lobby.
    void relaunch();
    /// From the lobby and back to it.
    void challengeTheOnlyOtherPlayer();
    /// From the lobby, through the choice of world and loadout, to the first move.
    void acceptChallenge();
    /// From the lobby, whoever is to move.
    void openMatch();
    /// From the lobby or the main menu: buys the store's first power-up, or the one `pages` further on, and closes the
    /// store unless told to stay in it.
    void buyPowerUp(int pages = 0, bool thenClose = true);
    /// From the lobby or the main menu: the store's first power-up, or the one `pages` further on.
    void openPowerUps(int pages = 0) { openStore("ShopItems.png", pages); }
    /// From the lobby or the main menu: the first product of the store's section that the button shows, or the one
    /// `pages` further on.
    void openStore(std::string_view section, int pages = 0);
    /// Taps "Buy now" in the store, and waits for the save.
    void buyShown();
    /// From the store's page of products.
    void closeStore();
    /// From the match to the lobby, the way it offers at the moment.
    void leaveMatch();
    void abandon();
    /// Up to the "YES", without waiting for the upload.
    void askToAbandon();
    /// Until a turn that was played is with the service, and the screen waits or shows the result.
    void awaitSent();
    /// Until the opponent's turn has arrived and has been replayed, or has ended the match.
    void awaitTurn();
    bool isWaiting() { return sees("Ver partida"); }
    /// Whether a label on the screen shows a number below zero.
    bool showsNegativeNumber();
    /// Whether the store asks to buy more coins, as it does when the account can't pay; then closes the question.
    bool asksForMoreCoins();
    bool hasResult() { return screen() == "EndScene"; }

    // Playing (PersonPlaying.cpp)

    /// Reads the position, if there is one to read, and tells whether a move can be made.
    bool look();
    void playMove();
    /// Until the turn has passed or the board is full.
    void playTurn();
    /// The scores as the cards show them, and the pieces as the board does, must be those of `position`.
    void expectToShowPosition(PLAYER_TYPE ownSide);

    MatchPosition position; ///< As last seen.
    bool getsPushes = true;
    ServiceClient account; ///< A direct line to the service, to see what it holds.

private:
    bool tryToReachLobby();
    void openRow(std::string_view tab);
    void enterMatch();
    void watchUntil(const std::function<bool()>& condition, std::string_view what);

    POWER_UP pressSlot();
    void drawSomeLine();
    Cell someOpenSquare(int leastSides = 0);
    int below(int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }

    std::string mail;
    bool isInMatch = false;
    std::mt19937 random;
};
