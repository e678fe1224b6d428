#pragma once

#include "support/GameTest.h"
#include "support/Peer.h"
#include "support/ServiceProcess.h"

/// Fills in the login panel, which is open or on its way in, and presses the return key.
void typeCredentials(Controls& player, const std::string& mail, const std::string& password = Peer::password);
/// From the mode menu, logged out, until the lobby stands still. An unknown address gets a new account.
void logInToLobby(Controls& player, const std::string& mail);

/// A test that plays the real game against a service of its own, which believes every Facebook login.
class OnlineTest : public GameTest {
protected:
    OnlineTest();

    /// Starts the game and goes to the lobby.
    Driver& logIn(const std::string& mail = "ann@example.org");
    Driver& logIn(const Peer& account) { return logIn(account.mail()); }
    /// The same as a Facebook user, with the Facebook ids of their friends.
    Driver& logInWithFacebook(const std::string& facebookId, const std::string& firstName,
                              const std::vector<std::string>& friends = {});

    /// What a tap on a notification does: the game comes back from the background and is handed the push.
    void tapNotification(const std::string& type, const std::string& matchId = "");

    ServiceProcess service{{"--trust-facebook"}};
};
