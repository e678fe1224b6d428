#include "match/Banners.h"
#include "match/GameScene.h"
#include "match/Look.h"

bool GameScene::endTurn() {
    if (moveClosed || !sideAdded || turn == PLAYER_TYPE::PREFILL)
        return false;
    moveClosed = true;
    sideAdded = false;

    if (squareCompleted) {
        squareCompleted = false;
    } else if (armed.extraArmed) {
        armed.extraArmed = false;
        oneMoreAnimation(*this);
        destroyUsedPowerUp();
    } else {
        passTurn();
    }
    // The match ends with an animation state: the one that this move started, or else one of its own.
    if (completedSquares() == SQUARE_COUNT && state == State::Playing)
        startAnimationState(0.1s);
    return true;
}

void GameScene::passTurn() {
    if (holdsTurnChange())
        return;
    // Any slot that is still on goes off with its owner's turn, not only a multiplier: left on, it would stay lit and
    // armed for the opponent, and the next turn's slots would be switched off on the wrong player.
    getActualPlayer().deactivatePowerUps();
    // The other board power-ups stay armed until they are applied or switched off.
    armed.closeArmed = false;
    armed.stealArmed = false;
    player1.setMultiplier(0);
    player2.setMultiplier(0);

    nextTurn = opponentOf(turn);
    changeTurnAnimation(nextTurn);
    if (gameMode == GameMode::Cpu && turn == PLAYER_TYPE::PLAYER_1) {
        turn = PLAYER_TYPE::CPU;
    } else {
        turn = PLAYER_TYPE::TURN_CHANGE;
        schedule(DataCache::DELAY_LAUNCH, [this] { changeTurn(); });
    }
}

void GameScene::changeTurn() {
    // The snapshot that opens an online turn must hold every point of the turn before.
    if (notMyTurn && pendingCredits > 0)
        return schedule(0.1s, [this] { changeTurn(); });

    enableSlots(true);
    turn = nextTurn;
    DataCache::DELAY_LAUNCH = USUAL_DELAY;
    if (isOnline())
        handOverOnlineTurn();
    if (shownSlotsTurn != turn)
        updatePowerUps();
}

void GameScene::startAnimationState(Seconds time, Callback effect) {
    if (state != State::Over)
        state = State::Animating;
    ++runningAnimations;
    schedule(time, [this, effect = std::move(effect)] {
        if (effect)
            effect();
        endAnimationState();
    });
}

void GameScene::endAnimationState() {
    if (--runningAnimations > 0 || state == State::Over)
        return;
    if (completedSquares() == SQUARE_COUNT)
        return endGame();
    DataCache::DELAY_LAUNCH = USUAL_DELAY;
    state = State::Playing;
    if (std::exchange(cpuMovePending, false))
        randomMove();
}

void GameScene::calculateScores() {
    player1.setSquares(0);
    player2.setSquares(0);
}

void GameScene::creditLater(Seconds wait, PLAYER_TYPE side, int points) {
    ++pendingCredits;
    schedule(wait, [this, side, points] {
        --pendingCredits;
        playerOf(side).addScore(points);
    });
}

Player& GameScene::playerOf(PLAYER_TYPE side) {
    return (side == PLAYER_TYPE::PLAYER_1) != playersSwapped ? player1 : player2;
}
