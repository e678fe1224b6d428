#pragma once

#include "play/FaultyProxy.h"
#include "support/Peer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One thing that may happen to an account's devices, at any point of a history.
struct Event {
    enum class Kind {
        CoinPack, ///< The host confirms a pack of 5,000 coins, with no network meanwhile.
        PowerUp,  ///< A bomb bought in the store, with no network.
        World,    ///< The first world bought in the store, with no network.
        Loadout,  ///< Play on the loadout of a new match, carrying one magnifying glass, with no network.
        Result,   ///< A new match won, and its results screen, with no network.
        /// The last turn of a new match, won: the service stores it and its reply is lost with the network. The
        /// opponent's device then sees the end and deletes the match.
        LastTurn,
        Send,        ///< A save with the network working.
        SendLost,    ///< A save whose write the service stores, and whose reply is lost with the network.
        SendUnheard, ///< A save with no network: none of its requests arrives.
        Kill,        ///< Killed, and started again with the network working: its disk stays, its memory goes.
        Copy,        ///< Its data directory copied to a new device, which starts on it.
        Backup,      ///< A copy of its data directory put aside, replacing the last one.
        Restore,     ///< Killed, its data directory replaced by the one put aside, and started again.
        DaysPass,    ///< Three days on the service's clock.
    };

    Kind kind;
    char device = 'A'; ///< The new device of a copy is the next letter unused.

    auto operator<=>(const Event&) const = default;
    std::string text() const;
};

/// "A coin pack; A copied to C; C sends".
std::string textOf(const std::vector<Event>& history);

/// One account, whose devices each run the game in a process of their own, through a network of their own, against
/// one service. Only the harness moves the clocks: the devices' by their frames, the service's by days.
class AccountHistory {
public:
    /// Devices A, B, ... logged in to a new account, the `number`th of the service.
    AccountHistory(const ServiceProcess& service, int number, int devices);
    ~AccountHistory();

    /// Takes the events in order, then lets every device come back with a working network. Gives what breaks the
    /// account's invariant, empty when it holds: every change that a device took counts once, every device shows the
    /// account as the service holds it, and nothing is spent that the account didn't have.
    std::vector<std::string> run(const std::vector<Event>& history);

private:
    class Device;
    /// A change that a device took, and whether a restore of its data may have taken it back before it was sent.
    struct Change {
        Event::Kind kind;
        char device;
        bool mayBeUndone = false;
        int carried = 0; ///< For a loadout: the magnifying glasses that went into the match.
    };

    Device& device(char name);
    /// A match in which the account is to move, and the turn that ends it with the account's win.
    Json lastTurnOfNewMatch();
    void take(const Event& event);
    void comeBack();
    std::vector<std::string> check();

    const ServiceProcess& service;
    Peer account;
    std::string rivalAddress;
    std::optional<Peer> rival; ///< Made for the first match.
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<Change> changes;
    int matches = 0;
};

/// Whether the history can happen to that many devices: none acts before the copy that makes it, nor is restored before
/// it has been backed up.
bool canHappen(const std::vector<Event>& history, int devices);
/// Every distinct ordering of `events` that can happen.
std::vector<std::vector<Event>> orderingsOf(std::vector<Event> events, int devices);
