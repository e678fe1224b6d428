// An online turn travels as the position at its start and the moves made in it. The other device restores that
// position and plays the same moves through the same rules, which brings it to the same place.

#include "core/Catalog.h"
#include "core/PlayerData.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/PointGame.h"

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
        return schedule(0s, [this] { removeMatch(1); });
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

void GameScene::initAutoMoveOnline() {
    if (liveInput || state == State::Over)
        return;
    if (state == State::Animating)
        return schedule(0.1s, [this] { initAutoMoveOnline(); });

    // Moves that run out in mid-turn, or that are not the sender's, would leave both players waiting for ever.
    const PLAYER_TYPE sender = playersSwapped ? ownSide() : opponentOf(ownSide());
    if (replayIndex == moveRecordCount() && turnChangeWaits)
        return endReplayedTurn();
    if (replayIndex == moveRecordCount() || turn != sender)
        return rejectMatch();

    const OnlineMoveRecord record = moveRecords[replayIndex++];
    const bool appliedNothing = autoLaunchOnlineData(record);
    // A turn whose last touch found nothing to apply ends with that touch, as it did for the sender, and one whose last
    // line passes the turn ends as the line is drawn. The step after the last record finds a turn that stopped short.
    if (replayIndex == moveRecordCount() && appliedNothing)
        return endReplayedTurn();
    schedule(Seconds(record.delay) + 1s, [this] { initAutoMoveOnline(); });
}

void GameScene::endReplayedTurn() {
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
    armed = {.extraArmed = record.extraArmed,
             .closeArmed = record.closeArmed,
             .stealArmed = record.stealArmed,
             .bombArmed = record.bombArmed,
             .crossStealArmed = record.crossStealArmed,
             .crossBombArmed = record.crossBombArmed};
    playerOf(PLAYER_TYPE::PLAYER_1).setMultiplier(record.multiplier1);
    playerOf(PLAYER_TYPE::PLAYER_2).setMultiplier(record.multiplier2);

    if (record.dot == OnlineMoveRecord::NO_DOT)
        return !touchBeganSquareTouched(*squareAt(record.square));
    if (record.direction != Direction::None) {
        touchBeganPointTouched(*dots[record.dot]);
        moveLine(record.direction);
    }
    return false;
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
