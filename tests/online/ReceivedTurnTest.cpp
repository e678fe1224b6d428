// A cheating opponent: an account of its own, and a client that writes the match document by hand, as the service
// lets a player of a match do in its turn. Ann plays on the device, blue; Bob cheats, red.

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "match/GameScene.h"
#include "online/Queries.h"
#include "support/OnlineTest.h"
#include "support/Position.h"

namespace {

using Online = DataOnlineCache;

// The cases below depend on these contents: the bomb is at index 1, where the honest bomb turn
// empties it, and STEAL is among Ann's slots but not Bob's, so a steal by Bob is impossible.
constexpr std::array BOBS_SLOTS{POWER_UP::CLOSE, POWER_UP::BOMB, POWER_UP::MULT2};
constexpr std::array ANNS_SLOTS{POWER_UP::EXTRA, POWER_UP::STEAL, POWER_UP::NONE};

/// A line from a dot to the right, with Bob's multiplier as it stands.
OnlineMoveRecord line(Cell dot, int multiplier = 0) {
    return {.dot = dotIndex(dot), .direction = Direction::Right, .multiplier1 = multiplier, .multiplier2 = 0};
}

// A touch names a square and no dot or direction. With no power-up armed it applies nothing, which
// some cases below use as it is.
OnlineMoveRecord touch(Cell square) {
    return {.square = square, .multiplier1 = 0, .multiplier2 = 0};
}

OnlineMoveRecord bombOn(Cell square) {
    OnlineMoveRecord record = touch(square);
    record.bombArmed = true;
    return record;
}

// A text that doesn't parse makes value() throw, so a malformed record ends the test here and
// isn't compared as if it were empty.
SavedPlayerRecord playerOf(const std::string& text) {
    return SavedPlayerRecord::parse(text).value();
}

// The helpers run in a fixed order: beginMatch() fills matchId, left, sent and stock, answer()
// builds Bob's next turn from them, and receive() uploads it and waits for Ann's device to deal
// with it. A test with several cases goes through all three again for each.
class ReceivedTurns : public OnlineTest {
protected:
    /// Bob begins a match with a line, holding three power-ups. Ann opens it, answers with a line of her own, and
    /// waits.
    void beginMatch() {
        // Bob sends the first turn, so he is player 1 and red throughout, and Ann is player 2 and
        // blue.
        MatchDocument first = bob.turnAgainst(ann);
        SavedPlayerRecord red = playerOf(first.sOnlineDataPlayer1);
        red.slots = BOBS_SLOTS;
        first.sOnlineDataPlayer1 = red.format();
        SavedPlayerRecord blue = playerOf(first.sOnlineDataPlayer2);
        blue.slots = ANNS_SLOTS;
        first.sOnlineDataPlayer2 = blue.format();
        matchId = bob.upload(first);

        enterLobby();
        tapNotification("updateTurn", matchId);
        // The scene may not exist yet, and once it does it takes no input for a while, so both are
        // polled. A line drawn too early would not count as Ann's answer.
        game->waitUntil(
            [] {
                const GameScene* match = DataCache::getGameScene();
                return match && match->takesInput();
            },
            "Ann's turn", 60);
        // This is the line from dot {3, 5} to the right that a case below has Bob draw a second
        // time.
        game->drawLine(3, 5, 1, 0);
        game->waitFor("Ver partida");
        game->wait(3);
        // The position that Ann's turn left, as her screen holds it while she waits.
        const GameScene& match = *DataCache::getGameScene();
        // An honest answer must start from exactly these texts. They are read from the live scene,
        // so they already include Ann's line.
        left = {.settings = Online::sOnlineDataBoardConfig,
                .player1 = match.player1.record().format(),
                .player2 = match.player2.record().format(),
                .board = match.boardRecord().format()};
        sent = Online::iOnlineMoves;
        // The stock at this point is the reference: after a refusal it has to be the same, with
        // nothing spent or given back.
        stock = Online::iOnlinePuQuant;
    }

    /// Ann's device, started afresh, in the lobby.
    void enterLobby() {
        // Only the first round of a test has no game yet and needs a login. Later rounds launch it
        // again and go through the menu.
        if (!game)
            return void(logIn(ann));
        launchToMenu().tap("VS Online");
        game->waitForScreen("OnlineScene");
        game->wait(2);
    }

    /// Bob's honest answer, from the position that Ann's turn left: a line, which passes the turn.
    MatchDocument answer() const {
        // The fresh turn supplies the players and the other fields. The id, position, moves and
        // count are then replaced, so that it continues the running match.
        MatchDocument turn = bob.turnAgainst(ann);
        turn.id = matchId;
        turn.sOnlineDataBoardConfig = left.settings;
        turn.sOnlineDataBoard = left.board;
        turn.sOnlineDataPlayer1 = left.player1;
        turn.sOnlineDataPlayer2 = left.player2;
        turn.sOnlineDataLastMoves = LastMovesRecord{{line({0, 7})}}.format();
        // Ann's turn sent the count in sent, so the next turn in order carries one more. The cases
        // that change the count deviate from this number.
        turn.nummoves = sent + 1;
        return turn;
    }

    /// Bob sends it, and Ann's device, which waits for it, hears of it by push, or from the lobby after a restart.
    void receive(const MatchDocument& turn, bool fromLobby) {
        // A failed ASSERT only returns from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. Since the service accepts the turn, a refusal
        // seen afterwards is the work of Ann's device.
        ASSERT_TRUE(bob.tryUpload(turn).has_value()) << "the service takes it";
        // The restart comes after the upload, so the device starts with the turn already stored
        // and no longer has the waiting match on its screen.
        if (fromLobby)
            enterLobby();
        game->host();
        tapNotification("updateTurn", matchId);
        // Any of three ends will do: the lobby after a refusal, the results if the turn decided
        // the match, or a board that takes input once the turn has been played. The tests then
        // check which one it was.
        game->waitUntil(
            [this] {
                const GameScene* match = DataCache::getGameScene();
                return game->screen() == "OnlineScene" || game->screen() == "EndScene" ||
                       (match && match->takesInput());
            },
            "the turn, or the lobby", 120);
        game->wait(1);
    }

    // This looks at all of Bob's matches, so it proves a withdrawal only if no earlier round left
    // one behind.
    bool matchIsStored() const { return !bob.documents(Collection::MATCHES).elements().empty(); }

    const Peer ann{service, "ann"};
    const Peer bob{service, "bob"};
    std::string matchId;
    MatchTexts left;
    int sent = 0; ///< The count of moves that Ann's turn sent.
    decltype(Online::iOnlinePuQuant) stock{};
};

// A case is one edit to an otherwise honest answer. The name appears in the trace of a failure,
// and fromLobby makes the device restart before it hears of the turn.
struct Crafted {
    const char* name;
    std::function<void(MatchDocument&)> craft;
    bool fromLobby = false;
};

/// Rewrites one of the records of a turn.
template <class Record>
void rewrite(std::string& text, const std::function<void(Record&)>& change) {
    // Going through parse and format keeps the text well formed, so what gets refused is the
    // content of the record and not its syntax.
    Record record = Record::parse(text).value();
    change(record);
    text = record.format();
}

void setMoves(MatchDocument& turn, std::vector<OnlineMoveRecord> moves) {
    turn.sOnlineDataLastMoves = LastMovesRecord{std::move(moves)}.format();
}

TEST_F(ReceivedTurns, EveryImpossibleTurnIsRefusedAndCostsTheReceiverNothing) {
    using Board = SavedBoardRecord;
    using Player = SavedPlayerRecord;
    using Settings = InitialSettingsRecord;
    const std::vector<Crafted> cases{
        // The position it began from
        {"a square that Ann closed is Bob's",
         [](MatchDocument& turn) {
             rewrite<Board>(turn.sOnlineDataBoard, [](Board& board) {
                 // The whole board is replaced, mode included, so the mode is set back to online.
                 // Otherwise it would be a second thing wrong with the turn.
                 board = Position::of({"rrrrrr"}).board;
                 board.mode = GameMode::Online;
             });
         }},
        {"Bob's score is a billion",
         [](MatchDocument& turn) {
             rewrite<Player>(turn.sOnlineDataPlayer1, [](Player& p) { p.score = 1'000'000'000; });
         }},
        {"Ann's slots are empty",
         [](MatchDocument& turn) { rewrite<Player>(turn.sOnlineDataPlayer2, [](Player& p) { p.slots = {}; }); }},
        {"Bob's slots hold three squares",
         [](MatchDocument& turn) {
             // Bob began with one CLOSE, one BOMB and one MULT2, so three of CLOSE can't come from
             // his own slots.
             rewrite<Player>(turn.sOnlineDataPlayer1, [](Player& p) { p.slots.fill(POWER_UP::CLOSE); });
         }},
        {"the two sides of a line disagree",
         [](MatchDocument& turn) {
             rewrite<Board>(turn.sOnlineDataBoard, [](Board& board) {
                 // A line between two squares is recorded in both of them. Only the left side of
                 // {2, 2} is marked here, and the square beyond it keeps its old record.
                 SavedSquare& square = board.squares[squareIndex({2, 2})];
                 square.orders[sideIndex(SIDE::LEFT)] = 1;
                 square.owners[sideIndex(SIDE::LEFT)] = PLAYER_TYPE::PLAYER_1;
             });
         }},
        {"another world",
         [](MatchDocument& turn) { rewrite<Settings>(turn.sOnlineDataBoardConfig, [](Settings& s) { s.world = 3; }); }},
        {"a character that does not exist",
         [](MatchDocument& turn) {
             rewrite<Settings>(turn.sOnlineDataBoardConfig, [](Settings& s) { s.character1 = 9; });
         }},
        // Its moves
        {"a power-up that Bob does not hold",
         [](MatchDocument& turn) {
             OnlineMoveRecord steal = touch({2, 2});
             steal.stealArmed = true;
             setMoves(turn, {steal, line({0, 7})});
         }},
        {"one bomb twice, still in its slot",
         [](MatchDocument& turn) {
             // Two bombs are played although Bob held one, and his record isn't touched, so it
             // still lists the bomb as unused.
             setMoves(turn, {bombOn({1, 1}), bombOn({4, 1}), line({0, 7})});
         }},
        {"a multiplier of the record's own",
         [](MatchDocument& turn) {
             setMoves(turn, {line({0, 7}, 10'000)});
         }},
        {"a line after the line that passed the turn",
         [](MatchDocument& turn) {
             setMoves(turn, {line({0, 7}), line({0, 8})});
         }},
        {"a touch that applies nothing",
         [](MatchDocument& turn) {
             // No line follows, so nothing in this turn passes it on to Ann.
             setMoves(turn, {touch({2, 2})});
         }},
        {"Ann's line drawn again, then a line",
         [](MatchDocument& turn) {
             setMoves(turn, {line({3, 5}), line({0, 7})});
         }},
        {"255 touches that apply nothing",
         [](MatchDocument& turn) {
             setMoves(turn, std::vector(255, touch({2, 2})));
         }},
        // Its end
        {"an abandon of Bob's that Ann loses",
         [this](MatchDocument& turn) {
             // The chained assignment names Bob both as the one who gave up and as the winner,
             // which contradict each other.
             turn.abandon = turn.idwon = bob.id;
             turn.idlose = ann.id;
         }},
        {"an abandon of Ann's",
         [this](MatchDocument& turn) {
             // Winner and loser fit together here, but the abandon is Ann's, in a turn that Bob
             // sent.
             turn.abandon = turn.idlose = ann.id;
             turn.idwon = bob.id;
         }},
        {"a winner in mid-match",
         [this](MatchDocument& turn) {
             turn.idwon = bob.id;
             turn.idlose = ann.id;
         }},
        {"the count of moves set back to one", [](MatchDocument& turn) { turn.nummoves = 1; }, true},
        {"the count of moves two on, as if Ann had played on another device, with 53 squares of Bob's",
         [this](MatchDocument& turn) {
             // An honest answer would carry sent + 1. This one skips a count, so the position that
             // Ann's device kept isn't the one right before it.
             turn.nummoves = sent + 2;
             Position rigged = Position::of(
                 {".rrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"});
             // The board has 6 by 9 squares, 54 in all, of which 53 are red. Only the top of {0,
             // 0} stays open, so the single line from dot {0, 0} to the right closes the last
             // square and ends the match.
             rigged.leaveOpen({{0, 0}, SIDE::TOP});
             rigged.board.mode = GameMode::Online;
             rigged.board.turn = PLAYER_TYPE::PLAYER_1;
             turn.sOnlineDataBoard = rigged.board.format();
             // Both scores are made to agree with the rigged board, so that a comparison of score
             // and squares alone would find nothing wrong.
             rewrite<Player>(turn.sOnlineDataPlayer1, [&](Player& p) { p.score = rigged.red.score; });
             rewrite<Player>(turn.sOnlineDataPlayer2, [](Player& p) { p.score = 0; });
             setMoves(turn, {line({0, 0})});
             turn.idwon = bob.id;
             turn.idlose = ann.id;
         }},
    };
    for (const Crafted& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(beginMatch());
        MatchDocument turn = answer();
        each.craft(turn);
        ASSERT_NO_FATAL_FAILURE(receive(turn, each.fromLobby));

        EXPECT_EQ(game->screen(), "OnlineScene");
        EXPECT_EQ(game->host().countCalls("messageBox"), 1) << "This match is damaged";
        EXPECT_FALSE(matchIsStored()) << "withdrawn: it can't expire as Ann's loss";
        // These totals are never reset between the cases, so a loss counted in any one of them
        // would also show in all that follow.
        EXPECT_EQ(std::tuple(Online::iOnlineLose, Online::iScore), std::tuple(0, 1000));
        EXPECT_EQ(Online::iOnlinePuQuant, stock);
    }
}

TEST_F(ReceivedTurns, AnHonestAnswerIsPlayedWithThePowerUpsThatItsSenderHeldAndTheLooksOfTheMatchsStart) {
    const std::vector<Crafted> cases{
        {"a line", [](MatchDocument&) {}},
        {"a bomb, then a line",
         [](MatchDocument& turn) {
             setMoves(turn, {bombOn({1, 1}), line({0, 7})});
             // An honest sender removes the bomb that he used, so slot 1 is empty in the record he
             // sends. The case of the bomb played twice leaves this out.
             rewrite<SavedPlayerRecord>(turn.sOnlineDataPlayer1,
                                        [](SavedPlayerRecord& p) { p.slots[1] = POWER_UP::NONE; });
         }},
        {"Bob has changed his character since the match began",
         [](MatchDocument& turn) {
             rewrite<InitialSettingsRecord>(turn.sOnlineDataBoardConfig,
                                            [](InitialSettingsRecord& s) { s.character1 = 3; });
         }},
    };
    for (const Crafted& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(beginMatch());
        // The looks are taken from an unedited answer. In the last case the turn says character 3,
        // and the device must still hold these.
        const std::string looks = answer().sOnlineDataBoardConfig;
        MatchDocument turn = answer();
        each.craft(turn);
        ASSERT_NO_FATAL_FAILURE(receive(turn, false));

        EXPECT_EQ(game->host().countCalls("messageBox"), 0);
        ASSERT_EQ(game->screen(), "GameScene");
        EXPECT_EQ(Online::sOnlineDataBoardConfig, looks);
        EXPECT_EQ(playerOf(Online::sOnlineDataPlayer1).slots, playerOf(turn.sOnlineDataPlayer1).slots);
        // A match that was accepted stays stored, unlike a refused one, so it is deleted before
        // the next round begins its own.
        bob.remove("/data/matches/delete/" + matchId);
    }
}

TEST_F(ReceivedTurns, APositionKeptBeforeItsRevisionWasHoldsTheAnswerByItsCountOfMoves) {
    for (const bool honest : {true, false}) {
        SCOPED_TRACE(honest ? "an honest answer" : "Bob's score is a billion");
        ASSERT_NO_FATAL_FAILURE(beginMatch());
        // As a device kept it before it kept the revision that stored the turn.
        const std::string key = "KNOWN_MATCH_" + matchId, kept = engine::store().getString(key);
        // Five separators make six fields. The check ensures that the cut below removes the last
        // field alone: if the format grows, this fails before the test can go on with the wrong
        // text.
        ASSERT_EQ(std::ranges::count(kept, '|'), 5);
        engine::store().setString(key, kept.substr(0, kept.rfind('|')));
        MatchDocument turn = answer();
        if (!honest)
            rewrite<SavedPlayerRecord>(turn.sOnlineDataPlayer1, [](SavedPlayerRecord& p) { p.score = 1'000'000'000; });
        ASSERT_NO_FATAL_FAILURE(receive(turn, false));

        // Without the revision both outcomes must still be reached: the honest answer is played,
        // and the impossible one refused with a single message.
        EXPECT_EQ(game->screen(), honest ? "GameScene" : "OnlineScene");
        EXPECT_EQ(game->host().countCalls("messageBox"), honest ? 0 : 1);
        bob.remove("/data/matches/delete/" + matchId);
    }
}

TEST_F(ReceivedTurns, TheSenderOfARefusedTurnFindsTheMatchGoneAndCountsNothing) {
    ASSERT_NO_FATAL_FAILURE(beginMatch());
    // As Bob's device does when it refuses Ann's turn.
    ASSERT_EQ(bob.remove("/data/matches/delete/" + matchId).status, 200);
    // Ann still waits on her own screen when the match disappears. The tap makes her device look
    // for it, and finding nothing leads to the lobby without a message, a win, a loss or a change
    // of score.
    game->host();
    tapNotification("updateTurn", matchId);
    game->waitForScreen("OnlineScene");
    game->wait(2);
    EXPECT_EQ(game->host().countCalls("messageBox"), 0);
    EXPECT_EQ(std::tuple(Online::iOnlineWin, Online::iOnlineLose, Online::iScore), std::tuple(0, 0, 1000));
}

} // namespace
