#pragma once

#include "online/Documents.h"
#include "support/ServiceClient.h"

/// An account that is driven by plain requests: to seed players, challenges and matches, and to see what is stored.
/// The game can log in to the same account with `mail()`.
class Peer : public ServiceClient {
public:
    static constexpr const char* password = "secret";

    /// Creates the account, whose nick is `name`, and its profile, from the loopback address `from` when one is given.
    Peer(const ServiceProcess& service, const std::string& name, UserProfileDocument profile = {},
         const std::string& from = "");

    std::string mail() const { return name + "@example.org"; }

    /// The documents of a collection that this account can see.
    Json documents(std::string_view collection, const std::string& query = "") const;
    /// The stored profile of this account, or of another.
    UserProfileDocument profile() const { return profileOf(id); }
    UserProfileDocument profileOf(const std::string& accountId) const;

    /// Gives the challenge's id.
    std::string challenge(const std::string& accountId, const std::string& accountName) const;
    std::string challenge(const Peer& other) const { return challenge(other.id, other.name); }

    /// A playable turn, not yet sent, in which this account draws one line as red on an empty board.
    /// At 1 move the opponent has yet to choose a loadout.
    MatchDocument turnAgainst(const std::string& accountId, const std::string& accountName, int nummoves = 3) const;
    MatchDocument turnAgainst(const Peer& other, int nummoves = 3) const {
        return turnAgainst(other.id, other.name, nummoves);
    }
    /// Creates the match, on a challenge from the opponent, or, when it has an id, replaces it. Gives the id.
    std::string upload(MatchDocument match) const;
    /// As upload, but takes a refusal as the opponent's device would, and plays on: the match has ended or gone on
    /// meanwhile, or the two already share as many matches as they may. Gives the id, or nothing when refused.
    std::optional<std::string> tryUpload(MatchDocument match) const;

    const std::string name;

private:
    /// Stands for the challenge that the opponent sent, which only the opponent's session could send.
    void receiveChallenge(const MatchDocument& match) const;
    Reply send(MatchDocument match) const;

    const ServiceProcess& service;
};
