// Two writers of one match: the same account on two devices, a device that has not seen the opponent's answer, and a
// challenge sent again because its reply was lost.

#include "play/Duel.h"
#include "play/LastSquare.h"
#include "support/GameTest.h"
#include "support/Position.h"

#include "core/Wallet.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <regex>

namespace {

const Device::Options TABLET{.frame = "768x1024", .framesPerSecond = 60, .seed = 11};
const Device::Options PHONE{.frame = "320x480", .framesPerSecond = 20, .seed = 22};
const Device::Options OTHER_PHONE{.frame = "320x480", .framesPerSecond = 24, .seed = 33};

/// The match that `red` began on a challenge from `blue`, with `red`'s first turn on `position`. Blue is to move.
void beginMatch(Person& red, Person& blue, const Position& position) {
    const ChallengeDocument challenge{
        .user2 = blue.account.id, .user2name = "blue", .user1 = red.account.id, .user1name = "red"};
    ASSERT_EQ(blue.account.post("/data/challenges/create", challenge.toJson().dump()).status, 200);
    const MatchDocument match = firstTurnOn(position, red.account.id, blue.account.id);
    ASSERT_EQ(red.account.post("/data/matches/create", match.toJson().dump()).status, 200);
}

void openAtOwnTurn(Person& person) {
    person.openMatch();
    person.awaitTurn();
}

/// Bob challenges, Ann accepts, each plays a turn and the mover abandons; then the loser asks for revenge, which is
/// stored with its reply lost.
void loseAndAskForRevengeWhoseReplyIsLost(Duel& duel) {
    duel.bob.challengeTheOnlyOtherPlayer();
    duel.begin(duel.ann);
    for (int turn = 0; turn < 2; ++turn)
        ASSERT_TRUE(duel.playTurn());
    duel.abandon();
    Person& loser = duel.loser();
    ASSERT_TRUE(loser.hasResult());
    loser.network.spoilNextWrite("challenges/create", Fault::DropReply);
    loser.wait(3);
    loser.tapBottomBar(1);
    loser.waitUntil([&loser] { return !loser.view().busy; }, "the lost reply");
    ASSERT_TRUE(loser.hasResult()) << "the revenge is offered again";
}

} // namespace

TEST(MatchWriters, ARevengeSentAgainAfterALostReplyIsOneChallengeAndBeginsOneMatch) {
    Duel duel(TABLET, PHONE);
    ASSERT_NO_FATAL_FAILURE(loseAndAskForRevengeWhoseReplyIsLost(duel));
    Person &loser = duel.loser(), &winner = &loser == &duel.ann ? duel.bob : duel.ann;
    loser.wait(1);
    loser.tapBottomBar(1);
    loser.waitForScreen("OnlineScene");

    awaitResult(winner);
    backToLobby(winner);
    winner.tap("Requests");
    winner.wait(2);
    EXPECT_EQ(std::ranges::count(winner.view().nodes, std::string("Accept"), &Shown::text), 1);
    EXPECT_EQ(winner.account.search("/data/challenges").each("/_id").size(), 1u);

    winner.acceptChallenge();
    winner.playTurn();
    winner.awaitSent();
    EXPECT_EQ(winner.account.search("/data/matches").each("/_id").size(), 1u);
    EXPECT_EQ(winner.account.search("/data/challenges").body, "[]");
}

TEST(MatchWriters, ARevengeSentAgainAfterItWasAcceptedIsTheMatchItBegan) {
    Duel duel(TABLET, PHONE);
    ASSERT_NO_FATAL_FAILURE(loseAndAskForRevengeWhoseReplyIsLost(duel));
    Person &loser = duel.loser(), &winner = &loser == &duel.ann ? duel.bob : duel.ann;

    awaitResult(winner);
    backToLobby(winner);
    winner.acceptChallenge();
    winner.playTurn();
    winner.awaitSent();
    const std::string match = winner.account.search("/data/matches").each("/_id").at(0);

    loser.tapBottomBar(1);
    loser.waitForScreen("OnlineScene");
    loser.wait(2);
    EXPECT_THAT(winner.account.search("/data/matches").each("/_id"), testing::ElementsAre(match));
    EXPECT_EQ(winner.account.search("/data/challenges").body, "[]") << "no second challenge to accept";
}

namespace {

/// What the account's first device does with its last turn, and then its second device, which still shows that turn.
struct StaleEnd {
    const char* name;
    bool firstAbandons; ///< else it plays the last square, and wins
    bool annWins;
    bool firstSavesLate; ///< its network loses the profile's saves until it leaves the result, after the second
};

constexpr StaleEnd STALE_ENDS[] = {
    {"the first wins, the second abandons", false, true, false},
    {"the first wins, the second abandons and saves the profile first", false, true, true},
    {"the first abandons, the second plays the winning square", true, false, false},
};

} // namespace

TEST(MatchWriters, OneMatchHasOneWinnerWhicheverOfTheAccountsDevicesEndsItFirst) {
    for (const StaleEnd& order : STALE_ENDS) {
        SCOPED_TRACE(order.name);
        ServiceProcess service;
        Person first(service, "ann", TABLET), bob(service, "bob", PHONE), second(service, "ann", OTHER_PHONE);
        beginMatch(bob, first, lastSquareLeft());
        const int coinsBefore = Duel::profileOf(first).coins;
        openAtOwnTurn(first);
        openAtOwnTurn(second);
        if (order.firstSavesLate)
            first.network.setPolicy([](std::string_view request) {
                return request.find("userprofiles/update") == request.npos ? Fault::None : Fault::DropRequest;
            });

        if (order.firstAbandons) {
            first.abandon();
            second.playTurn();
        } else {
            first.playTurn();
            first.awaitSent();
            second.askToAbandon();
        }
        awaitResult(first);
        awaitResult(second);
        const char* annSees = order.annWins ? "WinnerLogo.png" : "LoserLogo.png";
        EXPECT_TRUE(first.sees(annSees));
        EXPECT_TRUE(second.sees(annSees)) << "the result that the service holds";

        openAtOwnTurn(bob);
        awaitResult(bob);
        EXPECT_TRUE(bob.sees(order.annWins ? "LoserLogo.png" : "WinnerLogo.png"));
        for (Person* person : {&second, &first, &bob}) {
            person->network.setPolicy({});
            backToLobby(*person);
        }

        const UserProfileDocument ann = Duel::profileOf(first), other = Duel::profileOf(bob);
        EXPECT_EQ(std::pair(ann.win, ann.lose), std::pair(int{order.annWins}, int{!order.annWins}));
        const int winnersPoints = (order.firstAbandons ? second : first).position.player(PLAYER_TYPE::PLAYER_2).score;
        EXPECT_EQ(ann.coins - coinsBefore, order.annWins ? winnersPoints / Wallet::POINTS_PER_COIN : 0)
            << "coins for the points of the whole match";
        EXPECT_EQ(std::pair(other.win, other.lose), std::pair(int{!order.annWins}, int{order.annWins}));
        EXPECT_EQ(bob.account.search("/data/matches").body, "[]");
    }
}

TEST(MatchWriters, ATurnPlayedWithoutTheOpponentsAnswerGivesWayToIt) {
    ServiceProcess service;
    Person first(service, "ann", TABLET), bob(service, "bob", PHONE), second(service, "ann", OTHER_PHONE);
    beginMatch(bob, first, Position{});
    openAtOwnTurn(first);
    openAtOwnTurn(second);

    first.playTurn();
    first.awaitSent();
    openAtOwnTurn(bob);
    bob.playTurn();
    bob.awaitSent();
    const std::string answer = bob.account.search("/data/matches").body;

    second.playTurn(); // on the match as it was before Bob's answer
    second.awaitTurn();
    first.awaitTurn();
    EXPECT_EQ(bob.account.search("/data/matches").body, answer);
    EXPECT_EQ(second.position, first.position) << "the answer, replayed";
    EXPECT_EQ(second.position.turn, PLAYER_TYPE::PLAYER_2);
}

TEST(MatchWriters, ADeviceThatWritesOnAMatchThatEndedAndIsGoneGoesToTheLobbyAndCountsNothing) {
    for (const bool abandons : {true, false}) {
        SCOPED_TRACE(abandons ? "the second abandons" : "the second plays the last square");
        ServiceProcess service;
        Person first(service, "ann", TABLET), bob(service, "bob", PHONE), second(service, "ann", OTHER_PHONE);
        beginMatch(bob, first, lastSquareLeft());
        openAtOwnTurn(first);
        openAtOwnTurn(second);
        first.playTurn();
        awaitResult(first); // and stays on it, its result not yet saved
        openAtOwnTurn(bob);
        awaitResult(bob);
        backToLobby(bob);
        ASSERT_EQ(bob.account.search("/data/matches").body, "[]");

        abandons ? second.askToAbandon() : second.playTurn();
        second.waitUntil([&second] { return second.screen() == "OnlineScene" || second.sees("Retry"); },
                         "the end of the upload", 120);
        EXPECT_EQ(second.screen(), "OnlineScene") << "not offered to send it again, to a match that is gone";
        second.wait(2);
        backToLobby(first);
        const UserProfileDocument ann = Duel::profileOf(first), other = Duel::profileOf(bob);
        EXPECT_EQ(std::pair(ann.win, ann.lose), std::pair(1, 0));
        EXPECT_EQ(std::pair(other.win, other.lose), std::pair(0, 1));
    }
}

namespace {

/// Ann, on the last square of a match that Bob began: closing it wins.
struct LastSquare {
    ServiceProcess service;
    Person ann{service, "ann", TABLET};
    Person bob{service, "bob", PHONE};
    std::string match;

    LastSquare() {
        beginMatch(bob, ann, lastSquareLeft());
        openAtOwnTurn(ann);
        match = bob.account.search("/data/matches").each("/_id").at(0);
    }

    /// Ann's wins and losses, as the service holds them.
    std::pair<int, int> annsRecord() {
        const UserProfileDocument profile = Duel::profileOf(ann);
        return {profile.win, profile.lose};
    }

    /// Ann shows her win, and once her network is well again and she is back in the lobby, it counts.
    void expectWinCounted() {
        awaitResult(ann);
        EXPECT_TRUE(ann.sees("WinnerLogo.png"));
        ann.network.setPolicy({});
        backToLobby(ann);
        EXPECT_EQ(annsRecord(), std::pair(1, 0));
    }
};

} // namespace

TEST(MatchWriters, ALastTurnWhoseReplyIsLostCountsThoughTheOpponentHasDeletedTheMatchBeforeTheDeviceLooks) {
    LastSquare game;
    std::atomic<bool> replyLost = false;
    game.ann.network.setPolicy([&](std::string_view request) {
        if (request.find("matches/update") != request.npos && !replyLost.exchange(true))
            return Fault::DropReply;
        // By the time the device looks, its opponent has seen the end and deleted the match.
        if (replyLost && request.find("matches/search") != request.npos)
            game.bob.account.remove("/data/matches/delete/" + game.match);
        return Fault::None;
    });

    game.ann.playTurn();
    game.expectWinCounted();
}

TEST(MatchWriters, ALastTurnSentAgainWithoutAnAnswerKeepsItsResultAndIsOfferedAgain) {
    for (const Fault fault : {Fault::DropRequest, Fault::Answer500}) {
        SCOPED_TRACE(fault == Fault::DropRequest ? "the link is down" : "the service fails");
        LastSquare game;
        Person& ann = game.ann;
        std::atomic<bool> replyLost = false, linkFails = true;
        ann.network.setPolicy([&](std::string_view request) {
            const bool isTurn = request.find("matches/update") != request.npos;
            if (isTurn && !replyLost.exchange(true))
                return Fault::DropReply;
            // The opponent has seen the end and deleted the match before the device looks.
            if (replyLost && request.find("matches/search") != request.npos)
                game.bob.account.remove("/data/matches/delete/" + game.match);
            return isTurn && linkFails ? fault : Fault::None;
        });

        ann.playTurn();
        ann.waitUntil([&ann] { return ann.sees("Retry") || ann.screen() != "GameScene"; }, "the upload's end", 120);
        ASSERT_TRUE(ann.sees("Retry")) << "the result kept, to be sent again";
        linkFails = false;
        ann.tap("Retry");
        game.expectWinCounted();
    }
}

TEST(MatchWriters, AKeptResultWhoseMatchIsGoneCountsOnlyIfTheServiceHoldsItsTurnInTheMatchAndAtLogin) {
    for (const bool stored : {false, true}) {
        for (const bool atLogin : {false, true}) {
            SCOPED_TRACE(std::string(stored ? "stored" : "never stored") + (atLogin ? ", at login" : ", in the match"));
            LastSquare game;
            Person& ann = game.ann;
            std::atomic<bool> sent = false;
            ann.network.setPolicy([&, stored](std::string_view request) {
                // Gone before the device looks: deleted by an opponent who saw the end, or for reasons of its own.
                if (sent && request.find("matches/search") != request.npos)
                    game.bob.account.remove("/data/matches/delete/" + game.match);
                if (request.find("matches/update") == request.npos)
                    return Fault::None;
                sent = true;
                return stored ? Fault::DropReply : Fault::DropRequest;
            });
            ann.playTurn(); // the winning square
            ann.waitUntil([&ann] { return ann.sees("Retry"); }, "the offer to send again", 120);

            ann.network.setPolicy({});
            if (atLogin) {
                ann.relaunch();
            } else {
                ann.tap("Retry");
                ann.waitUntil([&ann] { return ann.screen() != "GameScene"; }, "the answer", 120);
                ann.wait(3);
                if (ann.hasResult())
                    backToLobby(ann);
            }
            ann.wait(2);
            EXPECT_EQ(game.annsRecord(), std::pair(int{stored}, 0));
        }
    }
}

/// A win kept by the version before, which kept no turn to send again: its device, killed before the reply to its
/// last turn, left the store so. It counts when the opponent has seen that turn and deleted the match, and goes when
/// the match shows that the turn never arrived, as that version decided.
TEST(MatchWriters, AResultKeptByThePreviousVersionSettlesAsThatVersionSettledIt) {
    std::ifstream file(std::filesystem::path(QUADRELLO_FIXTURES) / "kept-result-without-turn.json");
    const std::string kept{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(kept.empty());
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "the match deleted" : "the match waiting for the turn");
        LastSquare game;
        game.ann.storeAsLeft("PROFILE_CHANGES_" + game.ann.account.id,
                             std::regex_replace(kept, std::regex("MATCH"), game.match));
        if (deleted)
            game.bob.account.remove("/data/matches/delete/" + game.match);
        for (int start = 0; start < 2; ++start) {
            game.ann.relaunch();
            game.ann.wait(2);
            EXPECT_EQ(game.annsRecord(), std::pair(int{deleted}, 0));
        }
    }
}

TEST(MatchWriters, ACoinPackTakenWhileALastTurnWaitsCountsBesideItsResult) {
    constexpr int PACK = 5000, COINS = 3000;
    LastSquare game;
    Person& ann = game.ann;
    winUnheardAndGoOffline(ann);
    ann.native("nativebuyCoins1");
    ann.wait(2);

    ann.network.setPolicy({});
    ann.relaunch();
    ann.wait(2);
    const UserProfileDocument saved = Duel::profileOf(ann);
    EXPECT_EQ(saved.win, 1);
    EXPECT_GT(saved.coins, COINS + PACK) << "the pack, and the coins of the win";
}

TEST(MatchWriters, ALastTurnStoredUnheardCountsWhenItsDeviceComesBackDaysAfterTheOpponentDeletedTheMatch) {
    LastSquare game;
    Person& ann = game.ann;
    winUnheardAndGoOffline(ann); // and the opponent sees the end
    game.bob.account.remove("/data/matches/delete/" + game.match);
    game.service.letHoursPass(30 * 24);
    game.bob.account.post("/run/removeoldmatches");

    ann.network.setPolicy({});
    ann.relaunch();
    ann.wait(2);
    EXPECT_EQ(game.annsRecord(), std::pair(1, 0));
}
