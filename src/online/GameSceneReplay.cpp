// An online turn travels as the position at its start and the moves made in it. The other device restores that
// position and plays the same moves through the same rules, which brings it to the same place.

#include "core/Catalog.h"
#include "core/PlayerData.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/PointGame.h"
#include "match/SquareObject.h"
#include "online/TurnCheck.h"

#include <algorithm>

PLAYER_TYPE GameScene::ownSide() const {
    return hudInverted ? PLAYER_TYPE::PLAYER_2 : PLAYER_TYPE::PLAYER_1;
}

void GameScene::seatOnlinePlayers(bool resumed) {
    DataCache::BOARD_LINES = true;
    notMyTurn = resumed;
    playersSwapped = resumed && DataOnlineCache::bWaitingTurn;
    if (resumed && DataOnlineCache::idPlayer2 == DataOnlineCache::idOnlineBackend) {
        invertPlayersHud();
    } else {
        DataCache::PLAYER_1_SELECTED = DataOnlineCache::characterSkin;
        player1Portrait->setImage(skinPortraitFrame(DataCache::PLAYER_1_SELECTED));
    }
    if (&playerOf(ownSide()) == &player2)
        invertLabelScore();
}

void GameScene::startOnlineMatch(bool resumed) {
    if (!resumed) {
        PlayerData::saveMatch(*this);
    } else if (!DataOnlineCache::abandon.empty()) {
        state = State::Over;
        return schedule(0s, [this] { removeMatch(); });
    } else {
        PlayerData::recoverLastMovesOnline(*this);
        liveInput = false;
        schedule(DataCache::B_INIT_ANIM_GAMESCENE ? 3s : 0s, [this] { initAutoMoveOnline(); });
    }
    if (DataOnlineCache::idChatOnlineActive.empty())
        createChatBackend();
}

OnlineMoveRecord GameScene::currentMove() const {
    return {.closeArmed = armed.closeArmed,
            .stealArmed = armed.stealArmed,
            .bombArmed = armed.bombArmed,
            .crossStealArmed = armed.crossStealArmed,
            .crossBombArmed = armed.crossBombArmed,
            .extraArmed = armed.extraArmed,
            .multiplier1 = player1.getMultiplier(),
            .multiplier2 = player2.getMultiplier()};
}

void GameScene::recordMove() {
    if (isOnline() && !notMyTurn && moveRecordCount() < MAX_MOVE_RECORDS)
        moveRecords.push_back(touchRecord);
}

void GameScene::resetLastMovesOnline() {
    moveRecords.clear();
    replayIndex = 0;
}

namespace {

/// An honest move lingers 0.7 s, or twice as long for a power-up: a longer wait would only hold the player up.
constexpr float MAX_MOVE_DELAY = 2 * static_cast<float>(USUAL_DELAY.count());

/// The kind that a record says was armed when its touch began: none, one, or more than one, which no slot can arm.
std::optional<POWER_UP> armedKindOf(const OnlineMoveRecord& record) {
    const std::array<std::pair<bool, POWER_UP>, 6> flags{{{record.closeArmed, POWER_UP::CLOSE},
                                                          {record.stealArmed, POWER_UP::STEAL},
                                                          {record.bombArmed, POWER_UP::BOMB},
                                                          {record.crossStealArmed, POWER_UP::CROSS_STEAL},
                                                          {record.crossBombArmed, POWER_UP::CROSS_BOMB},
                                                          {record.extraArmed, POWER_UP::EXTRA}}};
    std::optional<POWER_UP> armed = POWER_UP::NONE;
    for (const auto& [set, kind] : flags)
        if (set)
            armed = armed == POWER_UP::NONE ? std::optional(kind) : std::nullopt;
    return armed;
}

bool isMultiplier(POWER_UP kind) {
    return kind == POWER_UP::MULT2 || kind == POWER_UP::MULT4;
}

} // namespace

void GameScene::initAutoMoveOnline() {
    if (liveInput || state == State::Over)
        return;
    if (state == State::Animating)
        return schedule(0.1s, [this] { initAutoMoveOnline(); });

    // A turn passes once, with its last move. Moves that go on after it, that run out in mid-turn or that are not the
    // sender's would have the receiver play for the sender, or leave both players waiting for ever.
    const PLAYER_TYPE sender = playersSwapped ? ownSide() : opponentOf(ownSide());
    if (turnChangeWaits || replayIndex == moveRecordCount() || turn != sender)
        return rejectMatch("a move after the turn passed, or none to end it");

    if (replayIndex == 0)
        for (int slot = 0; slot < SLOT_COUNT; ++slot)
            heldKinds.set(static_cast<int>(getActualPlayer().kindIn(slot)));
    const OnlineMoveRecord record = moveRecords[replayIndex++];
    if (!autoLaunchOnlineData(record))
        return rejectMatch("a move that its sender could not make");
    schedule(Seconds(std::min(record.delay, MAX_MOVE_DELAY)) + 1s, [this] { initAutoMoveOnline(); });
}

void GameScene::endReplayedTurn() {
    // Only a full board ends a match, and the sender's slots must be where its own play took them.
    if (turns::toReplay().declaresResult || !spentAsSent())
        return rejectMatch("its end");
    liveInput = true;
    turnChangeWaits = false;
    resetLastMovesOnline();
    if (!endTurn() || turn != PLAYER_TYPE::TURN_CHANGE)
        passTurn();
}

bool GameScene::holdsTurnChange() {
    if (liveInput)
        return false;
    turnChangeWaits = true;
    if (replayIndex == moveRecordCount())
        endReplayedTurn();
    return true;
}

bool GameScene::autoLaunchOnlineData(const OnlineMoveRecord& record) {
    if (!armAsRecorded(record))
        return false;
    if (record.dot == OnlineMoveRecord::NO_DOT)
        return touchBeganSquareTouched(*squareAt(record.square));
    // A line is new, and drawn while no power-up waits for a square, as a touch of the sender's could draw it.
    const bool waitsForSquare = slotActive() && !armed.extraArmed && !armed.multiplierActive;
    if (waitsForSquare || !isOpenLine(lineFrom(dotCell(record.dot), record.direction)))
        return false;
    touchBeganPointTouched(*dots[record.dot]);
    moveLine(record.direction);
    return true;
}

bool GameScene::isOpenLine(SquareSide line) const {
    if (line.side == SIDE::NONE)
        return false;
    for (const SquareSide edge : {line, across(line)})
        if (const SquareObject* square = squareAt(edge.square))
            return !square->hasSide(edge.side);
    return false;
}

bool GameScene::armAsRecorded(const OnlineMoveRecord& record) {
    // The record tells what was armed, and the sender's multiplier, when the touch began. They are brought about by
    // pressing the sender's slots, as the sender did: only a power-up that it holds arms anything.
    const std::optional<POWER_UP> wanted = armedKindOf(record);
    if (!wanted)
        return false;
    Player& sender = getActualPlayer();
    const int multiplier = turn == PLAYER_TYPE::PLAYER_1 ? record.multiplier1 : record.multiplier2;
    const int base = sender.getMultiplier() - (armed.multiplierActive ? armed.multiplierBoost : 0);
    const auto gives = [&](POWER_UP kind) {
        const bool multiplies = isMultiplier(kind);
        return (multiplies ? POWER_UP::NONE : kind) == *wanted &&
               (multiplies ? boostedMultiplier(kind, base) : base) == multiplier;
    };

    const POWER_UP active = activeSlot ? sender.kindIn(*activeSlot) : POWER_UP::NONE;
    if (gives(active))
        return true;
    if (activeSlot && gives(POWER_UP::NONE)) {
        sender.usePowerUp(*activeSlot);
        return true;
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const POWER_UP kind = sender.kindIn(slot);
        if (kind != POWER_UP::NONE && kind != POWER_UP::UNVEIL && gives(kind)) {
            sender.usePowerUp(slot);
            return true;
        }
    }
    return fillUnknownSlot(gives) && armAsRecorded(record);
}

bool GameScene::fillUnknownSlot(const std::function<bool(POWER_UP)>& gives) {
    // A first turn's slots are known only as the sender sent them, at its end: a slot that it sent empty may have held
    // one power-up that the turn spent, of a kind that no other slot held.
    if (!turns::toReplay().startSlotsUnknown)
        return false;
    Player& sender = getActualPlayer();
    for (const POWER_UP kind : {POWER_UP::EXTRA, POWER_UP::CLOSE, POWER_UP::STEAL, POWER_UP::BOMB, POWER_UP::CROSS_BOMB,
                                POWER_UP::CROSS_STEAL, POWER_UP::MULT2, POWER_UP::MULT4}) {
        if (!gives(kind) || heldKinds[static_cast<int>(kind)])
            continue;
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            if (sender.kindIn(slot) != POWER_UP::NONE || filledSlots[slot])
                continue;
            filledSlots[slot] = true;
            heldKinds.set(static_cast<int>(kind));
            sender.createPowerUp(slot, kind);
            return true;
        }
    }
    return false;
}

bool GameScene::spentAsSent() {
    const TurnToReplay& replayed = turns::toReplay();
    if (liveInput || playersSwapped || !replayed.claimedSender)
        return true;
    Player& sender = getActualPlayer();
    const SavedPlayerRecord& claimed = *replayed.claimedSender;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const POWER_UP kind = sender.kindIn(slot);
        // The magnifying glass is used at once, with no record of its own.
        if (kind == POWER_UP::UNVEIL && claimed.slots[slot] == POWER_UP::NONE && claimed.unveil) {
            sender.createPowerUp(slot, POWER_UP::NONE);
            sender.activeUnveilPU();
        } else if (kind != claimed.slots[slot]) {
            return false;
        }
    }
    return sender.getUnveilPU() == claimed.unveil;
}

void GameScene::handOverOnlineTurn() {
    if (std::exchange(DataOnlineCache::bWaitingTurn, false) && playersSwapped) {
        waitingOponentData();
    } else if (notMyTurn) {
        notMyTurn = false;
        resetLastMovesOnline();
        PlayerData::saveMatch(*this);
    } else {
        notMyTurn = true;
        DataOnlineCache::matchAction = "update";
        sendOnlineData();
    }
}
