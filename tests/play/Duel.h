#pragma once

#include "online/Documents.h"
#include "play/Person.h"

/// What happens around one turn.
enum class Mishap {
    None,
    MoverLeaves,  ///< in mid-turn, and comes back
    WaiterLeaves, ///< and comes back before the answer
    WaiterIsAway, ///< until the answer is there
    MoverIsKilled,
    WaiterIsKilled,
    ServiceIsKilled,        ///< and is down when the turn is sent
    MoverIsKilledAsItSends, ///< after the service has stored the turn, and before its reply
    /// The turn is stored and its reply lost, and the mover's every request on the match meets no reply until the
    /// waiter has seen the turn, and deleted the match if the turn ended it. Not among those drawn at random.
    ResendUnanswered,
};
/// Those drawn at random, which come first.
inline constexpr int MISHAP_COUNT = 8;

/// What a device of the mover's account does with its old copy of the match, once the account's other device has
/// played the turn that both showed.
enum class StaleWrite {
    PlaysTurn,
    Abandons, ///< options, Quit, YES
};

/// A device of the mover's account that shows the match at the same turn as the one that plays it, and writes on that
/// copy after it.
struct Race {
    Person* stale = nullptr;
    StaleWrite write = StaleWrite::PlaysTurn;
    bool afterReceipt = false; ///< once the opponent has seen the turn, and deleted the match if it ended
    bool isKilled = false;     ///< after the service has refused the write, and before its reply
};

/// All the power-ups that a profile owns.
int stockOf(const UserProfileDocument& profile);

/// Two people on two devices, the real service between them, and a referee who compares the devices after each turn.
/// A disagreement throws.
class Duel {
public:
    Duel(const Device::Options& annsDevice, const Device::Options& bobsDevice);

    /// `red` accepts the other's challenge and is ready for the first move.
    void begin(Person& red);
    /// False once the match is over and both have their result. `standIn`, another device of the mover's account, may
    /// play the turn in its place: the mover's own device waits in the lobby meanwhile, and comes back to the match,
    /// unless it races the stand-in. In a race the device that the turn was not played on writes on its old copy of
    /// the match: the service must refuse that, and the device must then show the match as it stands.
    bool playTurn(Mishap mishap = Mishap::None, Person* standIn = nullptr, const Race& race = {});
    /// Power-ups bought on a device of `person`'s account while the match runs, which its profile must hold too.
    void bought(const Person& person, int count, int price);
    /// The mover abandons, and the other learns of it: by default as it should go, or as `howItGoes` has it.
    void abandon(const std::function<void(Person& quitter, Person& winner)>& howItGoes = {});
    /// Both go to the lobby, the loser by asking for revenge if wanted, and their profiles must show the one result
    /// and the one loadout each. Gives the number of values that differ from what they must be.
    int settle(bool revenge = false);

    Person& mover() { return *toMove; }
    Person& waiter() { return opponentOf(*toMove); }
    Person& loser() { return opponentOf(*winner); }
    /// Both players' together, in this match.
    int powerUpsSpent() const;
    /// The account's profile as the service holds it.
    static UserProfileDocument profileOf(Person& person);

    /// Devices killed by their network, after the service had stored what they sent.
    int kills = 0;
    /// Writes made on an older copy of the match, and those of them that the service refused.
    int staleWrites = 0, refused = 0;

    /// Power-ups that each player carries into a match, out of a stock of more than three kinds.
    static constexpr int LOADOUT = 3;

    ServiceProcess service;
    Person ann, bob;

private:
    Person& opponentOf(const Person& person) { return &person == &ann ? bob : ann; }
    PLAYER_TYPE sideOf(const Person& person) const;
    bool hasSent(Person& person);
    void interruptMover(Mishap mishap);
    void interruptWaiter(Mishap mishap);
    void send(Person& sender, Mishap mishap);
    void comeBackAfterKill(Person& sender);
    void sendWithoutReplies(Person& sender);
    void takeOver(Person& other, bool moverStays);
    void handBack(Person& standIn);
    void putAway(Person& device);
    void writeStale(const Race& race);
    void awaitMatchAsStored(Person& stale);
    void expectToShowMatchAsStored(Person& stale);
    bool receive(Person& receiver);
    void requireAgreement(const Person& person, std::string_view when);

    Person* red = nullptr;
    Person* toMove = nullptr;
    Person* winner = nullptr;
    int turnsPlayed = 0;
    bool lastTurnUnseen = false;       ///< by its sender, killed as it sent it
    std::optional<bool> receivedEarly; ///< while the sender's requests met no reply
    MatchPosition agreed;
    std::map<const Person*, UserProfileDocument> profilesBefore;
    struct Purchases {
        int count = 0;
        int coins = 0;
    };
    std::map<std::string, Purchases> purchases; ///< By account, since the match began.
};
