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

bool Duel::playTurn(Mishap mishap, Person* standIn, const Race& race) {
    SCOPED_TRACE("turn " + std::to_string(turnsPlayed + 1));
    Person &sender = standIn ? *standIn : mover(), &receiver = waiter();
    if (turnsPlayed > 0) {
        interruptWaiter(mishap);
        if (!standIn && !race.stale)
            interruptMover(mishap);
    }
    if (Person* other = standIn ? standIn : race.stale)
        takeOver(*other, /*moverStays=*/race.stale != nullptr);
    send(sender, mishap);
    const bool senderHasResult = sender.hasResult();
    if (standIn && !race.stale)
        handBack(*standIn);
    if (race.stale && !race.afterReceipt)
        writeStale(race);

    const bool received = receivedEarly ? *std::exchange(receivedEarly, std::nullopt) : receive(receiver);
    if (race.stale && race.afterReceipt)
        writeStale(race);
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
    }
    if (race.stale) {
        expectToShowMatchAsStored(*race.stale);
        if (standIn)
            putAway(*standIn);
    }
    if (agreed.isFull())
        return false;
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
    if (mishap == Mishap::ResendUnanswered) {
        sender.network.spoilNextWrite("/data/matches/", Fault::DropReply);
        sender.network.cutOff("/data/matches/");
    }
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
    if (mishap == Mishap::ResendUnanswered)
        return sendWithoutReplies(sender);
    sender.awaitSent();
    if (!hasSent(sender))
        throw std::runtime_error("a turn is shown as sent, but the service does not hold it");
    agreed = sender.position;
    ++turnsPlayed;
}

/// The sender has given up on its own and asks to send again; the waiter meanwhile sees the turn, and deletes the match
/// if the turn ended it. Sent again, the turn meets no reply twice more, while the sender's looks may find the match
/// gone, and then it is the one stored.
void Duel::sendWithoutReplies(Person& sender) {
    sender.waitFor("Retry");
    receivedEarly = receive(waiter());
    sender.network.cutOff("matches/update", 2);
    sender.awaitSent();
    sender.network.cutOff("");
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

void Duel::takeOver(Person& other, bool moverStays) {
    if (!moverStays)
        mover().leaveMatch();
    other.openMatch();
    other.awaitTurn();
    requireAgreement(other, "on the account's other device");
}

/// The mover's own device sees the turn that the other has sent, unless it ended the match.
void Duel::handBack(Person& standIn) {
    if (standIn.hasResult())
        return putAway(standIn);
    standIn.leaveMatch();
    mover().openMatch();
    mover().awaitSent();
    requireAgreement(mover(), "back on the account's first device");
}

/// From the match or its result to the lobby.
void Duel::putAway(Person& device) {
    if (device.hasResult()) {
        device.wait(3);
        device.tapBottomBar(-1);
        device.waitForScreen("OnlineScene");
    } else if (device.screen() != "OnlineScene") {
        device.leaveMatch();
    }
}

/// The stale device plays the turn that it still shows, or abandons. The service holds the turn that the account's
/// other device played, and must keep it; the stale device must come to show the match as it stands, though its bad
/// network may leave it in the lobby.
void Duel::writeStale(const Race& race) {
    Person& stale = *race.stale;
    const std::string before = stale.account.search("/data/matches").body;
    ++staleWrites;
    if (race.isKilled)
        stale.network.spoilNextWrite("/data/matches/", Fault::Kill);
    try {
        if (race.write == StaleWrite::Abandons)
            stale.askToAbandon();
        else
            stale.playTurn();
        awaitMatchAsStored(stale);
    } catch (const std::exception&) {
        if (!stale.wasKilled())
            throw;
    }
    stale.network.spoilNextWrite("", Fault::None);
    if (stale.wasKilled()) {
        ++kills;
        stale.relaunch();
    }
    if (stale.account.search("/data/matches").body != before)
        throw std::runtime_error("the service took a write made on an older copy of the match");
    ++refused;
}

/// A bad network may offer to send the refused write again a few times, but not for ever.
void Duel::awaitMatchAsStored(Person& stale) {
    constexpr int RETRIES = 5;
    int retries = 0;
    stale.waitUntil(
        [&] {
            if (stale.sees("Retry") && ++retries <= RETRIES)
                stale.tap("Retry");
            return stale.isWaiting() || stale.hasResult() || stale.screen() == "OnlineScene";
        },
        "the match as the service holds it", 300);
    if (stale.isWaiting())
        stale.awaitSent();
    else if (stale.screen() == "OnlineScene")
        stale.wait(1.5); // as it comes in
}

/// After its refused write the stale device shows the result or waits for the opponent, on the position that the
/// service holds. One killed as it wrote comes back to the lobby.
void Duel::expectToShowMatchAsStored(Person& stale) {
    const bool isOwnDevice = &stale == &ann || &stale == &bob;
    if (agreed.isFull()) {
        if (stale.screen() == "OnlineScene")
            return;
        ASSERT_TRUE(stale.hasResult()) << "the match has ended";
        stale.wait(3); // until the sign has faded in
        EXPECT_TRUE(stale.sees(winner->account.id == stale.account.id ? "WinnerLogo.png" : "LoserLogo.png"));
        if (!isOwnDevice)
            putAway(stale);
        return;
    }
    if (stale.screen() == "OnlineScene") {
        if (!isOwnDevice)
            return;
        stale.openMatch();
        stale.awaitSent();
    }
    EXPECT_TRUE(stale.isWaiting());
    requireAgreement(stale, "on the device that wrote on an older copy");
    stale.expectToShowPosition(sideOf(stale));
    if (!isOwnDevice)
        putAway(stale);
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
