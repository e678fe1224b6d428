#include "play/Duel.h"

#include "online/Queries.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <sstream>

int stockOf(const UserProfileDocument& profile) {
    return std::accumulate(profile.powerUps.begin(), profile.powerUps.end(), 0);
}

Duel::Duel(const Device::Options& annsDevice, const Device::Options& bobsDevice)
    : ann(service, "ann", annsDevice), bob(service, "bob", bobsDevice) {}

void Duel::begin(Person& accepter) {
    for (Person* person : {&ann, &bob})
        profilesBefore[person] = profileOf(*person);
    red = toMove = &accepter;
    turnsPlayed = 0;
    purchases.clear();
    accepter.acceptChallenge();
}

bool Duel::playTurn(Mishap mishap, Person* standIn) {
    SCOPED_TRACE("turn " + std::to_string(turnsPlayed + 1));
    Person &sender = standIn ? *standIn : mover(), &receiver = waiter();
    if (turnsPlayed > 0) {
        interruptWaiter(mishap);
        if (!standIn)
            interruptMover(mishap);
    }
    if (standIn)
        takeOver(*standIn);
    send(sender, mishap);
    const bool senderHasResult = sender.hasResult();
    if (standIn)
        handBack(*standIn);

    const bool received = receive(receiver);
    if (std::exchange(lastTurnUnseen, false))
        agreed = receiver.position;
    else
        EXPECT_EQ(senderHasResult, agreed.isFull());
    toMove = &receiver;
    if (!received) {
        if (!agreed.isFull())
            throw std::runtime_error("killed as it deleted a match that was not over");
    } else {
        requireAgreement(receiver, "after the replay");
        EXPECT_EQ(receiver.hasResult(), agreed.isFull());
    }
    if (agreed.isFull()) {
        const bool redWins = agreed.player(PLAYER_TYPE::PLAYER_1).score > agreed.player(PLAYER_TYPE::PLAYER_2).score;
        winner = redWins ? red : &opponentOf(*red);
        return false;
    }
    EXPECT_EQ(agreed.turn, sideOf(receiver));
    receiver.wait(1);
    for (Person* person : {&ann, &bob})
        person->expectToShowPosition(sideOf(*person));
    return true;
}

void Duel::send(Person& sender, Mishap mishap) {
    const bool serviceIsDown = mishap == Mishap::ServiceIsKilled;
    const bool killedAsItSends = mishap == Mishap::MoverIsKilledAsItSends;
    if (serviceIsDown)
        service.kill();
    if (killedAsItSends)
        sender.network.spoilNextWrite("/data/matches/", Fault::Kill);
    try {
        if (sender.position.turn == sideOf(sender))
            sender.playTurn();
    } catch (const std::exception&) {
        if (!sender.wasKilled())
            throw;
    }
    if (killedAsItSends) {
        sender.network.spoilNextWrite("", Fault::None);
        if (sender.wasKilled())
            return comeBackAfterKill(sender);
    }
    if (serviceIsDown) {
        sender.waitFor("Retry");
        service.restart();
    }
    sender.awaitSent();
    if (!hasSent(sender))
        throw std::runtime_error("a turn is shown as sent, but the service does not hold it");
    agreed = sender.position;
    ++turnsPlayed;
}

/// The turn is with the service. Unless it ended the match, which the lobby then no longer offers, the sender sees it
/// again as it waits.
void Duel::comeBackAfterKill(Person& sender) {
    sender.relaunch();
    ++kills;
    ++turnsPlayed;
    if (!hasSent(sender))
        throw std::runtime_error("a turn that the service stored is not there");
    lastTurnUnseen = !sender.account.search("/data/matches")["/0/idwon"].empty();
    if (lastTurnUnseen) // and the receiver, who alone knows the end then, is to come through
        return opponentOf(sender).network.spoilNextWrite("", Fault::None);
    sender.openMatch();
    sender.awaitSent();
    agreed = sender.position;
}

void Duel::takeOver(Person& standIn) {
    mover().leaveMatch();
    standIn.openMatch();
    standIn.awaitTurn();
    requireAgreement(standIn, "on the account's other device");
}

/// The mover's own device sees the turn that the other has sent, unless it ended the match.
void Duel::handBack(Person& standIn) {
    if (standIn.hasResult()) {
        standIn.wait(3);
        standIn.tapBottomBar(-1);
        standIn.waitForScreen("OnlineScene");
        return;
    }
    standIn.leaveMatch();
    mover().openMatch();
    mover().awaitSent();
    requireAgreement(mover(), "back on the account's first device");
}

void Duel::bought(const Person& person, int count, int price) {
    Purchases& made = purchases[person.account.id];
    made.count += count;
    made.coins += count * price;
}

void Duel::interruptWaiter(Mishap mishap) {
    Person& person = waiter();
    if (mishap == Mishap::WaiterIsKilled)
        person.relaunch();
    else if (mishap == Mishap::WaiterLeaves || mishap == Mishap::WaiterIsAway)
        person.leaveMatch();
    if (mishap == Mishap::WaiterIsKilled || mishap == Mishap::WaiterLeaves) {
        person.openMatch();
        person.awaitSent();
        requireAgreement(person, "after coming back to wait");
        person.expectToShowPosition(sideOf(person));
    }
}

/// The one move may or may not have ended the turn, and the turn may or may not have got away.
void Duel::interruptMover(Mishap mishap) {
    if (mishap != Mishap::MoverLeaves && mishap != Mishap::MoverIsKilled)
        return;
    Person& person = mover();
    person.playMove();
    person.wait(0.6 + 0.05 * (turnsPlayed % 5));
    person.look();
    if (mishap == Mishap::MoverLeaves && person.position.isFull())
        return; // A finished match offers no way out.
    if (mishap == Mishap::MoverIsKilled)
        person.relaunch();
    else
        person.leaveMatch();
    person.openMatch();
    if (hasSent(person))
        return person.awaitSent();
    person.awaitTurn();
    requireAgreement(person, "after coming back to move");
}

/// False when the receiver was killed by its network as it deleted the finished match; it comes back to the lobby.
bool Duel::receive(Person& receiver) {
    try {
        if (receiver.screen() == "OnlineScene")
            receiver.openMatch();
        receiver.awaitTurn();
    } catch (const std::exception&) {
        if (!receiver.wasKilled())
            throw;
    }
    if (!receiver.wasKilled())
        return true;
    ++kills;
    receiver.relaunch();
    return false;
}

void Duel::abandon(const std::function<void(Person& quitter, Person& winner)>& howItGoes) {
    winner = &waiter();
    if (howItGoes)
        return howItGoes(mover(), *winner);
    mover().abandon();
    const bool received = receive(*winner);
    EXPECT_TRUE(loser().hasResult() && (winner->hasResult() || !received));
}

int Duel::settle(bool revenge) {
    int mismatches = 0;
    const auto expectEqual = [&mismatches](int value, int expected, std::string_view what) {
        EXPECT_EQ(value, expected) << what;
        mismatches += value != expected;
    };
    for (Person* person : {&loser(), winner}) {
        if (person->hasResult()) {
            person->wait(3);
            person->tapBottomBar(revenge && person != winner ? 1 : -1);
        }
        person->waitForScreen("OnlineScene");
        person->wait(2);

        const bool won = person == winner;
        const UserProfileDocument before = profilesBefore[person], after = profileOf(*person);
        const Purchases made = purchases[person->account.id];
        expectEqual(after.win, before.win + won, "wins");
        expectEqual(after.lose, before.lose + !won, "losses");
        expectEqual(after.score, before.score + (won ? 1 : -1) * (before.score / 20), "rating");
        expectEqual(after.coins, before.coins + (won ? agreed.player(sideOf(*person)).score / 100 : 0) - made.coins,
                    "coins");
        expectEqual(stockOf(after), stockOf(before) - LOADOUT + made.count, "power-ups");
    }
    EXPECT_EQ(ann.account.search("/data/matches").body, "[]");
    return mismatches;
}

int Duel::powerUpsSpent() const {
    const auto spent = [this](PLAYER_TYPE side) {
        return std::ranges::count(agreed.player(side).slots, POWER_UP::NONE);
    };
    return static_cast<int>(spent(PLAYER_TYPE::PLAYER_1) + spent(PLAYER_TYPE::PLAYER_2));
}

/// Any device of the account plays the account's side.
PLAYER_TYPE Duel::sideOf(const Person& person) const {
    return person.account.id == red->account.id ? PLAYER_TYPE::PLAYER_1 : PLAYER_TYPE::PLAYER_2;
}

bool Duel::hasSent(Person& person) {
    return person.account.search("/data/matches").each("/user2") == std::vector{person.account.id};
}

void Duel::requireAgreement(const Person& person, std::string_view when) {
    MatchPosition seen = person.position;
    // Blue chooses a loadout after red's first turn, and red learns of it with the answer.
    if (turnsPlayed == 1 && sideOf(person) != PLAYER_TYPE::PLAYER_1) {
        SavedPlayerRecord blue = seen.player(PLAYER_TYPE::PLAYER_2);
        blue.slots = {};
        seen.blue = blue.format();
    }
    if (seen == agreed)
        return;
    std::ostringstream report;
    report << "the devices disagree " << when << " in turn " << turnsPlayed << "\nsent: " << agreed
           << "\nseen: " << seen << "\nmoves: " << person.account.search("/data/matches")["/0/sOnlineDataLastMoves"];
    throw std::runtime_error(report.str());
}

UserProfileDocument Duel::profileOf(Person& person) {
    const auto found = person.account.search("/data/userprofiles", QueryProfileByUserId(person.account.id));
    return UserProfileDocument::fromJson(Json::parse(found["/0"]));
}
