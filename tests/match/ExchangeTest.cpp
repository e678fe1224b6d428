/*
 * Plays online matches by opening the same match document in turn under either account. A test
 * adopts a document, opens the board, lets the sender's recorded moves replay, and then plays on
 * or waits and examines the requests that reached the server. Account, match and results live in
 * static fields of DataOnlineCache and DataCache, so they have to be set before the board opens
 * and are read after it is done. Queued server answers are used up in order, which is why tests
 * queue them just before the step that will ask.
 */
#include "core/PlayerData.h"
#include "online/Documents.h"
#include "support/MatchTest.h"
#include "support/ScriptedServer.h"

namespace {

using SIDE::TOP;
using Online = DataOnlineCache;

/// One device against a backend that answers as it is told. Ann plays red and Bob blue.
class ExchangeTest : public MatchTest {
protected:
    ExchangeTest() {
        // Set before the game is launched, so that its requests go to the scripted server.
        options.settings = {.apiKey = "key", .apiSecret = "secret", .apiServerUrl = server.url()};
        options.framesPerSecond = 20;
    }
    // The server is a member of this class and is destroyed before the base's members, so the game
    // that talks to it has to end first.
    ~ExchangeTest() override { game.reset(); }

    /// Ann's turn from a position: one line in the bottom row.
    static MatchDocument annsTurn(Position position = {}) {
        // The position is taken by value, so the caller's copy keeps its own mode.
        position.board.mode = GameMode::Online;
        const MatchTexts texts = position.texts();
        // A line from dot (4, 8) to the right is the top side of square (4, 8), which is how the
        // tests below look it up.
        const LastMovesRecord moves{
            {{.dot = dotIndex({4, 8}), .direction = Direction::Right, .multiplier1 = 0, .multiplier2 = 0}}};
        return {texts.settings,
                texts.board,
                texts.player1,
                texts.player2,
                moves.format(),
                "ann",
                "Ann",
                "bob",
                "Bob",
                3,
                "",
                "",
                "",
                true,
                "chat1",
                "v10",
                "update",
                "bob",
                "match1"};
    }

    // The account has to be set before the board opens, since it decides whether the match is this
    // player's to play or to wait for.
    void openAs(const std::string& account, const MatchDocument& document) {
        ensureLaunched();
        Online::idOnlineBackend = account;
        adoptMatch(document);
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_TRUE(PlayerData::storeOnlineMatch());
        open(GameMode::Online);
        game->wait(0.2);
        // Discards the requests made while opening, so a test counts just those that follow.
        server.take();
    }

    // Ann's line replays first, and Bob can move once that is over.
    void openForBobsMove() {
        openAs("bob", annsTurn());
        waitForTurn(PLAYER_TYPE::PLAYER_2);
    }

    void waitForTurn(PLAYER_TYPE side) {
        game->waitUntil([&] { return match().getTurn() == side; }, "the turn", 600);
    }

    std::vector<std::string> uploads() {
        std::vector<std::string> bodies;
        // Taking empties the server's record: each call returns the uploads since the last one,
        // and requests of other kinds are lost with it.
        for (const auto& request : server.take())
            if (request.line.starts_with("PUT") && request.line.find("matches") != std::string::npos)
                bodies.push_back(request.body);
        return bodies;
    }

    void failNext(int requests) {
        for (int i = 0; i < requests; ++i)
            server.answer(500);
    }

    void receive(const MatchDocument& document) {
        // Queued before the search starts, so that the search is what receives it.
        server.answer(200, document.toJson().dump());
        match().searchOponentDataOnline();
    }

    ScriptedServer server;
};

TEST_F(ExchangeTest, EveryTurnOfAMatchReplaysToTheSamePositionForBothPlayers) {
    Position position;
    // Draws the left side of all but the last BOARD_ROWS * 2 squares, so the match starts well on
    // its way.
    for (int index = 0; index < SQUARE_COUNT - BOARD_ROWS * 2; ++index)
        position.draw({squareCell(index), SIDE::LEFT});
    position.hide({0, 1}, POWER_UP::BOMB).hide({2, 2}, POWER_UP::STEAL).hide({3, 6}, POWER_UP::CROSS_STEAL);
    position.red.slots = {POWER_UP::CLOSE, POWER_UP::MULT4, POWER_UP::CROSS_BOMB};
    position.blue.slots = {POWER_UP::EXTRA, POWER_UP::MULT2, POWER_UP::STEAL};
    MatchDocument document = annsTurn(position);
    // Keeps the labels that start with a digit and sorts them from left to right; the outermost
    // two are the scores.
    const auto shownScores = [this] {
        std::vector<Shown> labels = game->view().nodes;
        std::erase_if(labels, [](const Shown& node) { return node.text.empty() || !std::isdigit(node.text[0]); });
        std::ranges::sort(labels, {}, [](const Shown& node) { return node.at.x; });
        return std::pair(labels.front().text, labels.back().text);
    };

    // The fixed seed plays the same match on each run.
    Random dice(5);
    std::string sendersView;
    while (!document.isFinished()) {
        // user1 is the player whose turn comes next; user2 has just moved.
        const PLAYER_TYPE side = document.user1 == "ann" ? PLAYER_TYPE::PLAYER_1 : PLAYER_TYPE::PLAYER_2;
        openAs(document.user1, document);
        waitForTurn(side);
        // The receiver's board after the replay has to equal the sender's after playing. In the
        // first round there is no sender's board to compare with.
        ASSERT_TRUE(sendersView.empty() || fingerprint() == sendersView);

        // One turn can hold several moves, and the match may end within it.
        while (match().getTurn() == side && match().getState() != GameScene::State::Over) {
            if (takesInput())
                playSomething(dice);
            game->wait(0.05);
        }
        // Gives the upload time to go out; without one, at(0) below throws and ends the test.
        game->wait(4.5);
        document = MatchDocument::fromJson(Json::parse(uploads().at(0)));
        if (document.isFinished())
            break;
        sendersView = fingerprint();

        // After a turn of more than two records, the sender opens the match again while waiting
        // and must see the same scores as before.
        if (LastMovesRecord::parse(document.sOnlineDataLastMoves)->moves.size() > 2) {
            const auto before = shownScores();
            openAs(document.user2, document);
            game->waitFor("CartelPortada.png", 600);
            ASSERT_EQ(shownScores(), before) << "reopened while waiting";
        }
    }

    game->waitForScreen("EndScene");
    // Copied because the flag is overwritten when the match is opened again. It speaks for the
    // player at this device, so the sender and the receiver must end with opposite values.
    const bool senderWon = DataCache::END_PLAYER_1_WIN;
    EXPECT_EQ(senderWon, document.idwon == document.user2);
    openAs(document.user1, document);
    game->waitForScreen("EndScene", 600);
    EXPECT_NE(DataCache::END_PLAYER_1_WIN, senderWon);
}

TEST_F(ExchangeTest, TheReplayWaitsForABonusAndTheSnapshotHoldsItsPoints) {
    // Five squares of the top row are red and the sixth lacks one side, so closing it completes
    // the row and earns the bonus.
    MatchDocument document = annsTurn(Position::of({".rrrrr"}).leaveOpen({{0, 0}, TOP}));
    document.sOnlineDataLastMoves = "2,0,0,0,0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,48,1,0,2,0,";
    openAs("bob", document);
    game->waitFor("MensajeBonus.png");
    game->wait(1);
    // A second after the bonus message appears, the line that follows must still be waiting.
    EXPECT_FALSE(isDrawn({{4, 8}, TOP}));
    waitForTurn(PLAYER_TYPE::PLAYER_2);
    // The first number is Ann's score, which has to include the bonus by the time the turn passes
    // to Bob.
    EXPECT_EQ(Online::sOnlineDataPlayer1, "1300,0,0,0,0,0,0,");
}

TEST_F(ExchangeTest, AReplayedTurnPassesWhenItsLastRecordHasBeenPlayedAtAnyFrameRate) {
    const OnlineMoveRecord bottomLine{
        .dot = dotIndex({4, 8}), .direction = Direction::Right, .multiplier1 = 0, .multiplier2 = 0};
    // The square closed raises the mover's multiplier.
    const OnlineMoveRecord cornerLine{
        .dot = dotIndex({0, 8}), .direction = Direction::Right, .multiplier1 = 1, .multiplier2 = 0};
    struct Case {
        const char* name;
        Position position;
        std::vector<OnlineMoveRecord> moves;
        std::vector<SquareSide> drawn;
        double turnPassesAt; ///< seconds after the replay begins: each record 1 s after the one before, plus its delay
    };
    // A line is drawn 0.6 s after its record is played.
    const std::vector<Case> cases{{"a line", {}, {bottomLine}, {{{4, 8}, TOP}}, 0.6},
                                  {"a square closed, then a line",
                                   Position{}.leaveOpen({{4, 8}, TOP}),
                                   {bottomLine, cornerLine},
                                   {{{4, 8}, TOP}, {{0, 8}, TOP}},
                                   0.7 + 1 + 0.6}};
    for (const int fps : {60, 20}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(testing::Message() << each.name << " at " << fps << " fps");
            // Set before launching, since each case starts the game anew at its own rate.
            options.framesPerSecond = fps;
            launchToMenu().set("TUTORIAL", false);
            Online::idOnlineBackend = "bob";
            MatchDocument document = annsTurn(each.position);
            document.sOnlineDataLastMoves = LastMovesRecord{each.moves}.format();
            adoptMatch(document);
            ASSERT_TRUE(PlayerData::storeOnlineMatch());
            // Frames are counted from the opening of the board, so no opening animation may come
            // before the replay.
            DataCache::B_INIT_ANIM_GAMESCENE = false;
            open(GameMode::Online);

            int frames = 0;
            // Ten seconds of game time at most, so a replay that gets stuck fails the test instead
            // of hanging it.
            while (match().getTurn() == PLAYER_TYPE::PLAYER_1 && frames < 10 * fps) {
                game->step();
                ++frames;
            }
            EXPECT_EQ(match().getTurn(), PLAYER_TYPE::TURN_CHANGE);
            // Two frames of tolerance: about 0.03 s at 60 frames per second and 0.1 s at 20.
            EXPECT_NEAR(frames / static_cast<double>(fps), each.turnPassesAt, 2.0 / fps);
            for (const SquareSide line : each.drawn)
                EXPECT_TRUE(isDrawn(line));
            waitForTurn(PLAYER_TYPE::PLAYER_2);
            // Replayed records must not stay behind as moves of Bob's own, or his upload would
            // carry them.
            EXPECT_EQ(match().moveRecordCount(), 0u);
        }
    }
}

TEST_F(ExchangeTest, AReplayedTurnThatGoesOnAfterItPassedOrMakesAMoveThatDoesNothingIsRefused) {
    const OnlineMoveRecord bottomLine{
        .dot = dotIndex({4, 8}), .direction = Direction::Right, .multiplier1 = 0, .multiplier2 = 0};
    const OnlineMoveRecord cornerLine{
        .dot = dotIndex({0, 8}), .direction = Direction::Right, .multiplier1 = 0, .multiplier2 = 0};
    // The board is six squares wide, so dot 6 sits on its right edge and a line further to the
    // right leaves the board.
    const OnlineMoveRecord offTheBoard{
        .dot = dotIndex({6, 8}), .direction = Direction::Right, .multiplier1 = 0, .multiplier2 = 0};
    // Names a square but arms no power-up, so playing it changes nothing.
    const OnlineMoveRecord bareTouch{.square = {2, 2}, .multiplier1 = 0, .multiplier2 = 0};
    // A dot without a direction draws no line.
    const OnlineMoveRecord heldDot{.dot = dotIndex({4, 8}), .multiplier1 = 0, .multiplier2 = 0};
    struct Case {
        const char* name;
        std::vector<OnlineMoveRecord> moves;
    };
    // A sound turn ends with the line that passes it. These go on after that line, never reach it,
    // or hold a record without effect.
    const std::vector<Case> cases{{"a line after the line that passed", {bottomLine, cornerLine}},
                                  {"a line drawn twice", {bottomLine, bottomLine}},
                                  {"a line off the board, then a line", {offTheBoard, bottomLine}},
                                  {"a line, then a touch that applies nothing", {bottomLine, bareTouch}},
                                  {"a touch that applies nothing", {bareTouch}},
                                  {"a dot held, then a line", {heldDot, bottomLine}},
                                  {"a hundred touches that apply nothing", std::vector(100, bareTouch)}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        launchToMenu().set("TUTORIAL", false);
        Online::idOnlineBackend = "bob";
        MatchDocument document = annsTurn();
        document.sOnlineDataLastMoves = LastMovesRecord{each.moves}.format();
        adoptMatch(document);
        ASSERT_TRUE(PlayerData::storeOnlineMatch());
        open(GameMode::Online);
        game->host();
        game->waitForScreen("OnlineScene", 120);
        // The player is told once, however many records are wrong; the last case has a hundred.
        EXPECT_EQ(game->host().countCalls("messageBox"), 1);
        // Taken once and counted twice, because a second take would find the record empty.
        const auto requests = server.take();
        const auto sent = [&requests](std::string_view method) {
            return std::ranges::count_if(requests, [method](const auto& request) {
                return request.line.starts_with(method) && request.line.find("match") != std::string::npos;
            });
        };
        EXPECT_EQ(sent("PUT"), 0) << "nobody plays on for the sender";
        EXPECT_EQ(sent("DELETE"), 1) << "withdrawn, so that it can't expire as lost";
    }
}

TEST_F(ExchangeTest, TheFirstTurnCreatesTheMatchDeletesItsChallengeAndPolls) {
    ensureLaunched();
    // Stands in for an accepted challenge: there is no match on the server yet, and the challenge
    // is still to be deleted.
    Online::idOnlineBackend = "ann";
    Online::user2Online = "bob";
    Online::idChatOnlineActive = "chat1";
    Online::OnlineIDDeleteChallenge = "challenge1";
    Online::bNewOnlineMatch = Online::OnlineBoolDeleteChallenge = true;
    open(GameMode::Online);
    game->wait(4);
    // Drops what the opening sent, so that request 0 below is the upload of the first turn.
    server.take();

    // The created match gets its id from this answer, and the later polls must ask for it by that
    // id.
    server.answer(200, R"({"_id": "match1"})");
    // Draws down one column until the turn passes; the single record expected below means that one
    // line was enough.
    for (int row = 1; match().getTurn() == PLAYER_TYPE::PLAYER_1; ++row)
        draw({{2, row}, TOP});
    game->waitFor("Ver partida");
    const auto requests = server.take();
    const MatchDocument created = MatchDocument::fromJson(Json::parse(requests.at(0).body));
    EXPECT_EQ(std::tuple(created.action, created.nummoves, created.idplayer2), std::tuple("create", 1, "bob"));
    EXPECT_EQ(LastMovesRecord::parse(created.sOnlineDataLastMoves).value().moves.size(), 1u);
    // The challenge goes after the match was created, so a failure in between can't lose both.
    EXPECT_THAT(requests.at(1).line, testing::ContainsRegex("^DELETE.*challenge1"));

    failNext(2);
    // Nothing is asked for 44 s, and by 61 s there have been two polls. The first is answered with
    // an error, so the second shows that a failure doesn't end the polling.
    game->wait(44);
    EXPECT_THAT(server.take(), testing::IsEmpty());
    game->wait(17);
    const auto polls = server.take();
    ASSERT_EQ(polls.size(), 2u);
    EXPECT_THAT(polls[1].line, testing::ContainsRegex("^GET.*match1"));
}

TEST_F(ExchangeTest, AFailedUploadIsResentUnchangedAndThenLeftToThePlayer) {
    openForBobsMove();
    failNext(10); // each upload, and each look at the match for what became of it
    draw({{0, 0}, TOP});
    settle();
    EXPECT_EQ(game->host().countCalls("messageBox"), 1);
    // Once the attempts are used up the screen must accept input again, or the player could not
    // choose to retry.
    EXPECT_FALSE(game->view().busy);
    EXPECT_FALSE(game->sees("Ver partida"));

    game->tap("Retry");
    game->waitFor("Ver partida");
    const auto sent = uploads();
    // The ten failures cover five uploads and five looks at the match, so the upload after Retry
    // is the sixth. All six bodies are the same.
    EXPECT_EQ(sent, std::vector(6, sent.at(0)));
    // Ann's document had 3 moves and Bob's turn makes it 4; the repeated uploads don't raise the
    // number.
    EXPECT_EQ(Json::parse(sent[0]).integer("nummoves"), 4);
}

TEST_F(ExchangeTest, ASecondYesAbandonsNothingMore) {
    openForBobsMove();
    match().abandonButton();
    // Queued before the first YES, since that tap starts the upload.
    failNext(10);
    game->tap("YES");
    game->tap("YES");
    game->wait(2);
    EXPECT_EQ(Online::iOnlineLose, 0) << "nothing counts before it was sent";

    game->tap("Retry");
    game->waitForScreen("EndScene");
    // Two taps on YES and a retry still add up to one defeat, which counts once the server has
    // accepted it.
    EXPECT_EQ(Online::iOnlineLose, 1);
    EXPECT_EQ(Online::iScore, 950);
    EXPECT_EQ(Json::parse(uploads().back()).text("abandon"), "bob");
}

TEST_F(ExchangeTest, AnAbandonedMatchPaysTheOwnScoreOnce) {
    // Ann holds three squares and Bob one, so their scores differ and a payment of the wrong one
    // would show.
    const Position position = Position::of({"rrr...", "b....."});
    openAs("ann", annsTurn(position));
    game->waitFor("Ver partida");

    Position bobsTurn = position;
    // The answer has to look like a turn of Bob's, so the board's turn and the two users change
    // places.
    bobsTurn.board.turn = PLAYER_TYPE::PLAYER_2;
    MatchDocument abandoned = annsTurn(bobsTurn);
    std::swap(abandoned.user1, abandoned.user2);
    abandoned.idwon = "ann";
    abandoned.idlose = abandoned.abandon = "bob";
    receive(abandoned);
    // Queued behind the match itself: the search gets the document, and the deletion that follows
    // gets the errors.
    failNext(5);
    game->waitForScreen("EndScene");
    EXPECT_EQ(DataCache::SCORE_PLAYER_WIN, 150);
    EXPECT_EQ(Online::iOnlineWin, 0) << "not before the deletion is answered";

    // Opened again, the match is deleted in the same name: the win counts then, and only then.
    for (const char* screen : {"EndScene", "OnlineScene"}) {
        openAs("ann", abandoned);
        game->waitForScreen(screen);
        EXPECT_EQ(Online::iOnlineWin, 1);
        EXPECT_EQ(Online::iScore, 1050);
    }
}

TEST_F(ExchangeTest, ADamagedTurnIsNeitherPlayedNorOverwritten) {
    for (const char* moves : {"1,0,0,0,0,0,0,0,0,70,0,0,2,70,", "0,"}) {
        openAs("ann", annsTurn());
        game->waitFor("Ver partida");
        // The position itself is in order and the turn is Bob's, so the list of moves is the
        // reason for the refusal.
        MatchDocument damaged = annsTurn({.board = {.turn = PLAYER_TYPE::PLAYER_2}});
        std::swap(damaged.user1, damaged.user2);
        damaged.sOnlineDataLastMoves = moves;
        game->host();
        receive(damaged);
        game->waitForScreen("OnlineScene");
        EXPECT_EQ(game->host().countCalls("messageBox"), 1);
        // No upload means that the server's copy stays as it was.
        EXPECT_THAT(uploads(), testing::IsEmpty());
    }
}

TEST_F(ExchangeTest, ARecordThatArmsPowerUpsWhichNoSlotHoldsIsRefused) {
    MatchDocument document = annsTurn();
    // The line is the one that annsTurn normally carries, so the armed power-ups alone make this
    // record invalid: the default position has nothing in its slots.
    document.sOnlineDataLastMoves = LastMovesRecord{
        {{.closeArmed = true,
          .stealArmed = true,
          .bombArmed = true,
          .dot = dotIndex({4, 8}),
          .direction = Direction::Right,
          .multiplier1 = 0,
          .multiplier2 = 0}}}.format();
    openAs("bob", document);
    game->waitForScreen("OnlineScene", 60);
    EXPECT_FALSE(game->sees("Ver partida"));
    // A refused turn must not count as a defeat for the player who received it.
    EXPECT_EQ(Online::iOnlineLose, 0);
}

TEST_F(ExchangeTest, SlotsAreDeadWhileTheOpponentsTurnIsReplayed) {
    openAs("bob", annsTurn({.red = {.slots = {POWER_UP::UNVEIL}}}));
    // openAs waits just 0.2 s, so Ann's move is still being replayed when the slot is pressed. Her
    // power-up has to be in its slot afterwards.
    pressSlot(0);
    EXPECT_EQ(match().player1.kindIn(0), POWER_UP::UNVEIL);
}

} // namespace
