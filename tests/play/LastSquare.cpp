/*
 * Sets up a match that is one square from its end and takes a person through that end: to the
 * result, back to the lobby, or into a lost connection.
 */
#include "play/LastSquare.h"

#include "support/Position.h"

Position lastSquareLeft() {
    // Eight full rows give 24 squares each, and the top row adds three b and two r: 27 to 26 of
    // 54.
    return Position::of({".brbrb", "rbrbrb", "rbrbrb", "rbrbrb", "rbrbrb", "rbrbrb", "rbrbrb", "rbrbrb", "rbrbrb"});
}

MatchDocument firstTurnOn(const Position& start, const std::string& redId, const std::string& blueId) {
    // These fields must be set before texts() writes them out. The drawn line is not put on the
    // board: it goes only into sOnlineDataLastMoves.
    Position position = start;
    position.board.mode = GameMode::Online;
    position.board.turn = PLAYER_TYPE::PLAYER_1;
    position.red.multiplier = position.blue.multiplier = 1;
    const MatchTexts texts = position.texts();
    return {.sOnlineDataBoardConfig = texts.settings,
            .sOnlineDataBoard = texts.board,
            .sOnlineDataPlayer1 = texts.player1,
            .sOnlineDataPlayer2 = texts.player2,
            .sOnlineDataLastMoves = LastMovesRecord{{{.dot = 0, .direction = Direction::Right}}}.format(),
            .user2 = redId,
            .user2name = "red",
            .user1 = blueId,
            .user1name = "blue",
            .nummoves = 3,
            .boardpu = true,
            .version = "v10",
            .action = "create",
            .idplayer2 = blueId};
}

MatchDocument firstTurnOnTheLastSquare(const std::string& redId, const std::string& blueId) {
    return firstTurnOn(lastSquareLeft(), redId, blueId);
}

void awaitResult(Person& person) {
    person.waitUntil([&person] { return person.hasResult(); }, "the result", 120);
    person.wait(3); // until the sign has faded in
}

void backToLobby(Person& person) {
    person.tapBottomBar(-1);
    person.waitForScreen("OnlineScene");
    person.wait(2);
}

void winUnheardAndGoOffline(Person& player) {
    // Requests pass until the first update, which is stored but loses its reply; from then on
    // nothing reaches the service. The policy stays in place on return, so the caller must set
    // another to bring the network back.
    player.network.setPolicy([sent = false](std::string_view request) mutable {
        if (sent)
            return Fault::DropRequest;
        sent = request.find("matches/update") != request.npos;
        return sent ? Fault::DropReply : Fault::None;
    });
    player.playTurn();
    player.waitUntil([&player] { return player.sees("Retry"); }, "the offer to send again", 120);
}
