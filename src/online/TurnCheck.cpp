#include "online/TurnCheck.h"

#include "core/DataOnlineCache.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "match/GameScene.h"
#include "match/Rules.h"
#include "online/Documents.h"
#include "online/Queries.h"

#include <algorithm>

namespace {

using Online = DataOnlineCache;

constexpr std::string_view KNOWN_MATCH = "KNOWN_MATCH_";
constexpr std::string_view KNOWN_MATCHES = "KNOWN_MATCHES";
/// Far more than the matches that one player has running at a time.
constexpr std::size_t MOST_KNOWN = 64;
/// As many as a new board hides at most.
constexpr int MOST_HIDDEN = 6;
/// How often the deletion of a damaged match is tried in a row.
constexpr int REMOVAL_ATTEMPTS = 5;

TurnToReplay replayed;

struct Records {
    InitialSettingsRecord settings;
    SavedPlayerRecord red;
    SavedPlayerRecord blue;
    SavedBoardRecord board;

    static std::optional<Records> parse(const MatchTexts& texts) {
        const auto settings = InitialSettingsRecord::parse(texts.settings);
        const auto red = SavedPlayerRecord::parse(texts.player1);
        const auto blue = SavedPlayerRecord::parse(texts.player2);
        const auto board = SavedBoardRecord::parse(texts.board);
        if (!settings || !red || !blue || !board || board->mode != GameMode::Online)
            return std::nullopt;
        return Records{*settings, *red, *blue, *board};
    }

    SavedPlayerRecord& of(PLAYER_TYPE side) { return side == PLAYER_TYPE::PLAYER_1 ? red : blue; }
    int& characterOf(PLAYER_TYPE side) {
        return side == PLAYER_TYPE::PLAYER_1 ? settings.character1 : settings.character2;
    }
};

bool hasKnownLooks(const InitialSettingsRecord& settings) {
    return settings.world >= 0 && settings.world < WORLD_COUNT && isCharacter(settings.character1) &&
           isCharacter(settings.character2);
}

/// What decides the play: whose turn it is, every side with its order and owner, what lies hidden, and the line that
/// blinks. The difficulty and the marker's colour and place on the screen differ between honest devices.
bool isSamePosition(const SavedBoardRecord& one, const SavedBoardRecord& other) {
    const auto sameSquare = [](const SavedSquare& a, const SavedSquare& b) {
        return a.orders == b.orders && a.owners == b.owners && a.hidden == b.hidden;
    };
    const auto markerOf = [](const SavedMarker& marker) {
        return marker.visible ? std::pair(marker.side, marker.square) : std::pair(SIDE::NONE, Cell{-1, -1});
    };
    return one.turn == other.turn && markerOf(one.marker) == markerOf(other.marker) &&
           std::ranges::equal(one.squares, other.squares, sameSquare);
}

bool isSameChain(const SavedPlayerRecord& one, const SavedPlayerRecord& other) {
    return one.score == other.score && one.multiplier == other.multiplier && one.squares == other.squares;
}

bool isSameRecord(const SavedPlayerRecord& one, const SavedPlayerRecord& other) {
    return isSameChain(one, other) && one.slots == other.slots && one.unveil == other.unveil;
}

/// A board as a new match deals it: neutral lines only, each seen alike from both its squares, and a few traps that
/// don't touch.
bool isNewBoard(const Records& records) {
    const SavedBoardRecord& board = records.board;
    const auto squareAt = [&board](Cell cell) -> const SavedSquare& { return board.squares[squareIndex(cell)]; };
    int hidden = 0;
    for (int index = 0; index < SQUARE_COUNT; ++index) {
        const Cell cell = squareCell(index);
        const SavedSquare& square = squareAt(cell);
        for (const SIDE side : ALL_SIDES) {
            const PLAYER_TYPE owner = square.owners[sideIndex(side)];
            if (owner != PLAYER_TYPE::NONE && owner != PLAYER_TYPE::PREFILL)
                return false;
            const SquareSide neighbour = across({cell, side});
            if (isOnBoard(neighbour.square) &&
                squareAt(neighbour.square).isDrawn(neighbour.side) != square.isDrawn(side))
                return false;
        }
        if (square.hidden == POWER_UP::NONE)
            continue;
        ++hidden;
        if (square.hidden == POWER_UP::CLOSE)
            return false;
        for (const Cell other : stealArea(cell))
            if (other != cell && squareAt(other).hidden != POWER_UP::NONE)
                return false;
    }
    // The magnifying glass may have been used in the turn: the records carry it as the turn ends.
    return hidden <= MOST_HIDDEN && records.red.score == 0 && records.blue.score == 0;
}

/// An abandon counts only as its sender's, and a result names the two players.
bool hasSoundResult(const ReceivedTurn& turn) {
    if (!turn.abandon.empty())
        return turn.abandon == turn.sender && turn.idlose == turn.sender && turn.idwon == turn.receiver;
    if (turn.idwon.empty() && turn.idlose.empty())
        return true;
    const auto pair = std::minmax(turn.idwon, turn.idlose);
    return pair == std::minmax(turn.receiver, turn.sender);
}

MatchTexts textsOf(const Records& records, const std::string& lastMoves) {
    return {records.settings.format(), records.red.format(), records.blue.format(), records.board.format(), lastMoves};
}

std::string knownKey(const std::string& matchId) {
    return std::string(KNOWN_MATCH) + matchId;
}

std::vector<std::string> knownIds() {
    std::vector<std::string> ids;
    const std::string list = engine::store().getString(KNOWN_MATCHES);
    for (std::size_t start = 0, comma; start < list.size(); start = comma + 1) {
        comma = std::min(list.find(',', start), list.size());
        ids.push_back(list.substr(start, comma - start));
    }
    return ids;
}

void saveKnownIds(const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids)
        list += (list.empty() ? "" : ",") + id;
    engine::store().setString(KNOWN_MATCHES, list);
    engine::store().flush();
}

bool isCount(const std::string& text) {
    return !text.empty() && text.size() <= 9 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

ReceivedTurn receivedTurn() {
    return {.receiver = Online::idOnlineBackend,
            .sender = Online::user2Online,
            .idplayer2 = Online::idPlayer2,
            .nummoves = Online::iOnlineMoves,
            .revision = Online::matchRevision,
            .idwon = Online::idwon,
            .idlose = Online::idlose,
            .abandon = Online::abandon,
            .texts = {Online::sOnlineDataBoardConfig, Online::sOnlineDataPlayer1, Online::sOnlineDataPlayer2,
                      Online::sOnlineDataBoard, Online::sOnlineDataLastMoves}};
}

} // namespace

std::optional<AdmittedTurn> admitTurn(const ReceivedTurn& turn, const std::optional<KnownMatch>& known) {
    const auto damaged = [](const char* why) {
        turns::noteRefusal(why);
        return std::nullopt;
    };
    if (turn.sender.empty() || turn.sender == turn.receiver)
        return damaged("its sender");
    if (turn.idplayer2 != turn.receiver && turn.idplayer2 != turn.sender)
        return damaged("its second player");
    const PLAYER_TYPE senderSide = turn.idplayer2 == turn.sender ? PLAYER_TYPE::PLAYER_2 : PLAYER_TYPE::PLAYER_1;
    const PLAYER_TYPE receiverSide = opponentOf(senderSide);

    auto records = Records::parse(turn.texts);
    if (!records || !LastMovesRecord::parse(turn.texts.lastMoves))
        return damaged("its records");
    if (records->board.turn != senderSide)
        return damaged("the side that began it");
    if (!hasKnownLooks(records->settings))
        return damaged("its world or characters");
    if (!hasSoundResult(turn))
        return damaged("its result");

    AdmittedTurn admitted{.replay = {.claimedSender = records->of(senderSide),
                                     .declaresResult = turn.abandon.empty() && !turn.idwon.empty()}};
    // The players take turns, so the revision after the own last turn's is the opponent's answer to it, which sends
    // the count of moves on by one. A revision further on means that the account has moved on another device since
    // this one last did: then this device has no position of its own to hold the turn against. A position kept without
    // its revision goes by the count of moves alone.
    const bool answersOwnTurn =
        known && (known->revision > 0 ? turn.revision == known->revision + 1 : turn.nummoves == known->nummoves + 1);
    if (known && (turn.nummoves <= known->nummoves || (answersOwnTurn && turn.nummoves != known->nummoves + 1)))
        return damaged("its count of moves");
    if (!known && turn.nummoves == 1 && !isNewBoard(*records))
        return damaged("the new board");

    if (answersOwnTurn) {
        auto own = Records::parse(known->position);
        if (!own)
            return damaged("the position it began from");
        if (!isSamePosition(records->board, own->board) ||
            !isSameRecord(records->of(receiverSide), own->of(receiverSide)) ||
            !isSameChain(records->of(senderSide), own->of(senderSide)) ||
            records->settings.world != own->settings.world)
            return damaged("the position it began from");
        // The sender's character is the one it began the match with: its first turn names it.
        if (turn.nummoves > 2)
            records->characterOf(senderSide) = own->characterOf(senderSide);
        records->characterOf(receiverSide) = own->characterOf(receiverSide);
        admitted.replay.startSlotsUnknown = turn.nummoves <= 2;
        if (!admitted.replay.startSlotsUnknown) {
            records->of(senderSide).slots = own->of(senderSide).slots;
            records->of(senderSide).unveil = own->of(senderSide).unveil;
        }
    }
    if (admitted.replay.startSlotsUnknown)
        admitted.replay.claimedSender.reset();
    admitted.texts = textsOf(*records, turn.texts.lastMoves);
    return admitted;
}

namespace turns {

void noteRefusal(const char* why) {
    engine::log(std::string("A damaged turn was refused: ") + why);
}

void rememberSent(const std::string& matchId, const KnownMatch& match) {
    const MatchTexts& texts = match.position;
    const std::string joined = std::to_string(match.nummoves) + '|' + texts.settings + '|' + texts.player1 + '|' +
                               texts.player2 + '|' + texts.board + '|' + std::to_string(match.revision);
    std::vector<std::string> ids = knownIds();
    std::erase(ids, matchId);
    ids.push_back(matchId);
    // A match that expired, or that another device of this account ended, is never forgotten here:
    // the oldest goes once there are more than anybody plays at a time.
    if (ids.size() > MOST_KNOWN) {
        engine::store().setString(knownKey(ids.front()), "");
        ids.erase(ids.begin());
    }
    engine::store().setString(knownKey(matchId), joined);
    saveKnownIds(ids);
}

void forget(const std::string& matchId) {
    std::vector<std::string> ids = knownIds();
    if (std::erase(ids, matchId) == 0)
        return;
    engine::store().setString(knownKey(matchId), "");
    saveKnownIds(ids);
}

std::optional<KnownMatch> known(const std::string& matchId) {
    const std::string joined = engine::store().getString(knownKey(matchId));
    std::vector<std::string> parts;
    for (std::size_t start = 0, bar; start <= joined.size(); start = bar + 1) {
        bar = std::min(joined.find('|', start), joined.size());
        parts.push_back(joined.substr(start, bar - start));
    }
    // Kept before the revision was, a position has no sixth part.
    if (parts.size() == 5)
        parts.emplace_back("0");
    if (parts.size() != 6 || !isCount(parts[0]) || !isCount(parts[5]))
        return std::nullopt;
    return KnownMatch{std::stoi(parts[0]), {parts[1], parts[2], parts[3], parts[4], ""}, std::stoi(parts[5])};
}

bool isAdmissible() {
    return admitTurn(receivedTurn(), known(Online::idActualGameOnlineBackend)).has_value();
}

bool storeReceivedTurn() {
    const auto admitted = admitTurn(receivedTurn(), known(Online::idActualGameOnlineBackend));
    if (!admitted)
        return false;
    Online::sOnlineDataBoardConfig = admitted->texts.settings;
    Online::sOnlineDataPlayer1 = admitted->texts.player1;
    Online::sOnlineDataPlayer2 = admitted->texts.player2;
    replayed = admitted->replay;
    return PlayerData::storeOnlineMatch();
}

bool storeOwnTurn() {
    replayed = {};
    return PlayerData::storeOnlineMatch();
}

const TurnToReplay& toReplay() {
    return replayed;
}

void withdrawFromDamagedMatch(bool deletes) {
    GameScene::reportDamagedMatch();
    if (!deletes)
        return;
    // Gone, it can neither expire as lost for the player who was to move nor be played on; the sender's device finds
    // it gone and goes to the lobby, counting nothing.
    forget(Online::idActualGameOnlineBackend);
    removeDocument(Collection::MATCHES, Online::idActualGameOnlineBackend, REMOVAL_ATTEMPTS, {});
}

} // namespace turns
