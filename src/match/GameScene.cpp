/*
 * Sets a match up, starts it and brings it to its end. The constructor builds the screen and
 * either restores a position or prepares a new board, all in the state SetUp; `initGame` then
 * opens play, at once for a resumed match and after the count-down for a new one. `endGame` makes
 * the result final and leads through a short glow to `goToEndScene`. Leaving early goes through
 * `saveForExit` instead.
 */
#include "match/GameScene.h"

#include "core/PlayerData.h"
#include "engine/KeyValueStore.h"
#include "match/Banners.h"
#include "match/Look.h"
#include "match/ParticleManager.h"
#include "match/SquareObject.h"
#include "online/OnlineScene.h"
#include "screens/EndScene.h"
#include "screens/OptionsLayer.h"
#include "screens/TutorialLayer.h"

namespace {

constexpr int PREFILL_ATTEMPTS = 100;
constexpr int OPTIONS_Z = 13;

/// Longer than any chain of effects that one move can set off.
constexpr Seconds SETTLING_TIME = 30s;

} // namespace

// Offline, a missing save means a new match. Online, a match that is not new has to have its
// records, or the player is sent back to the lobby.
Ref<Scene> GameScene::scene() {
    if (DataCache::GAME_MODE != GameMode::Online)
        return sceneOf<GameScene>(PlayerData::hasSavedMatch());
    if (DataOnlineCache::bNewOnlineMatch)
        return sceneOf<GameScene>(false);
    if (PlayerData::hasSavedMatch())
        return sceneOf<GameScene>(true);
    reportDamagedMatch();
    return OnlineScene::scene();
}

GameScene::GameScene(bool resumed)
    : gameMode(DataCache::GAME_MODE), difficulty(DataCache::GAME_DIF), timeline(add(make<Node>())),
      optionsLayer(make<OptionsLayer>(OptionsParent::Match, false)), glintTimer(GLINT_INTERVAL) {
    DataCache::setGameScene(this);
    DataOnlineCache::bOnlineEndMatch = false;
    if (resumed)
        PlayerData::recoverInitialSettings();

    createHand();
    createEffects();
    createBackground();
    createHud();
    if (isOnline())
        seatOnlinePlayers(resumed);
    initializeBoard();
    if (resumed)
        restoreMatch();
    else
        prepareNewBoard();
    showStartingTurn();

    listenForTouches();
    startUpdates();
    if (resumed)
        initGame();
    else
        startSequence();
    if (isOnline())
        startOnlineMatch(resumed);
}

// The next match may have registered itself before this one is destroyed, so the pointer is
// cleared only if it still leads here.
GameScene::~GameScene() {
    setBusy(false);
    if (DataCache::getGameScene() == this)
        DataCache::setGameScene(nullptr);
}

void GameScene::createEffects() {
    // The sparks at the end of a line being drawn come every frame, so they must not draw from the rules' generator.
    starParticles = std::make_unique<ParticleManager>("ParticleStar.png");
    lineParticles = std::make_unique<ParticleManager>("LineaPart.png");
    blueParticles = std::make_unique<ParticleManager>("ParticleBlue.png", engine::effectsRandom);
    redParticles = std::make_unique<ParticleManager>("ParticleRed.png", engine::effectsRandom);
    for (const ParticleManager* pool : particleManagers())
        add(pool->getBatch(), MatchZ::PARTICLES);
}

void GameScene::restoreMatch() {
    PlayerData::recoveBoard(*this);
    PlayerData::recovePlayers(*this, false);
    refreshScoresLabel();
    if (isOnline() && DataOnlineCache::bOnlineUpdatePUPlayer2 && !playersSwapped)
        giveLoadout(player2, SLOT_COUNT);
}

// The neutral lines are drawn under the turn PREFILL, which belongs to no player. The turn has to
// go to player 1 afterwards, whether or not lines were drawn.
void GameScene::prepareNewBoard() {
    if (DataCache::BOARD_LINES) {
        turn = PLAYER_TYPE::PREFILL;
        randomMoveExterior();
        for (int i = 0; i < PREFILL_ATTEMPTS; ++i)
            randomMove();
    }
    turn = PLAYER_TYPE::PLAYER_1;
    if (DataCache::PU_BOARD)
        initRandomPowerUps(engine::random().between(3, 5));
}

void GameScene::showStartingTurn() {
    if (isOnline())
        showTurnToken(turn, 0s);
    else if (turn != PLAYER_TYPE::PLAYER_1)
        changeTurnAnimation(turn);
    updatePowerUps();
}

void GameScene::startSequence() {
    countDownAnimation(*this, [this] { initGame(); });
}

void GameScene::initGame() {
    DataCache::SHOW_TUTORIAL = store().getBool(TutorialLayer::DUE_KEY, true);
    if (DataCache::SHOW_TUTORIAL) {
        const Ref<TutorialLayer> tutorial = make<TutorialLayer>();
        // The scene's tree keeps the layer alive; the member is a weak pointer and expires when
        // the layer is gone.
        tutorialLayer = tutorial;
        add(tutorial, MatchZ::TUTORIAL)->enter(0);
    }
    state = State::Playing;
    // `prepareNewBoard` leaves the turn with player 1, so this serves a match that was saved on
    // the CPU's turn.
    if (turn == PLAYER_TYPE::CPU) {
        enableSlots(false);
        randomMove();
    }
}

void GameScene::update(Seconds elapsed) {
    quakeManager.update(elapsed);
    for (ParticleManager* pool : particleManagers())
        pool->update(elapsed);
    launchDragSparks();
    glintTimer -= elapsed;
    if (glintTimer < 0s) {
        // Set anew, not added to, so a long frame brings one glint and no backlog.
        glintTimer = GLINT_INTERVAL;
        brightRandomSquare();
    }
}

void GameScene::brightRandomSquare() {
    std::vector<SquareObject*> closed;
    std::ranges::copy_if(squares, std::back_inserter(closed), &SquareObject::hasScored);
    // An empty list has no index to draw.
    if (!closed.empty())
        closed[engine::random().below(static_cast<int>(closed.size()))]->showBright(0.4s);
}

void GameScene::brightAll() {
    for (SquareObject* square : squares)
        square->showBright(square->getBoardPosition().row * 0.1s);
}

void GameScene::onBackKey() {
    // The panel counts as open while it has a parent; the scene holds a reference to it and uses
    // it again.
    if (optionsLayer->parent())
        optionsLayer->main();
    else
        showOptions();
}

void GameScene::showOptions() {
    // Leaving now would drop the reply on which an online turn or result depends.
    if (isOnline() && (state == State::Over || showsBusy))
        return;
    if (!optionsLayer->parent()) {
        SoundManager::playFX(FX::BUTTON);
        parent()->add(optionsLayer, OPTIONS_Z)->show();
    }
    pause();
}

void GameScene::hideOptions() {
    resume();
}

void GameScene::saveForExit() {
    // Set before the timeline is played on, because that may fill the board and call `endGame`,
    // which must not start the end sequence now.
    leaving = true;
    if (isOnline())
        return;
    getActualPlayer().deactivatePowerUps();
    // Effects and credits under way finish here, so the state is tested after this line: the last
    // of them may have ended the match.
    timeline->fastForward(SETTLING_TIME);
    if (state == State::Over)
        PlayerData::removeSaveData();
    else
        PlayerData::saveMatch(*this);
}

void GameScene::endGame() {
    // A replayed turn that fills the board ends here, not with a turn change.
    if (isOnline() && !spentAsSent())
        return rejectMatch("its end");
    state = State::Over;
    // A second call finds the flag set and starts nothing. The sequence runs on the scene, not on
    // the timeline, as it is only for show: the result is already fixed.
    if (!leaving && !std::exchange(endSequenceStarted, true))
        run(sequence(delay(DataCache::DELAY_LAUNCH), call([this] { brightAll(); }), delay(1.9s),
                     call([this] { goToEndScene(); })));
    // A longer delay set for one ending must not carry over to the next match.
    DataCache::DELAY_LAUNCH = USUAL_DELAY;
}

void GameScene::goToEndScene() {
    PlayerData::removeSaveData();
    // Equal scores, such as 12 to 12, count for player 2.
    const bool redWins = playerOf(PLAYER_TYPE::PLAYER_1).getScore() > playerOf(PLAYER_TYPE::PLAYER_2).getScore();
    const PLAYER_TYPE winner = redWins ? PLAYER_TYPE::PLAYER_1 : PLAYER_TYPE::PLAYER_2;
    DataCache::END_PLAYER_1_WIN = redWins;
    ++(redWins ? DataCache::END_PLAYER_1_COUNT_WIN : DataCache::END_PLAYER_2_COUNT_WIN);
    DataCache::SCORE_PLAYER_WIN = playerOf(winner).getScore();

    if (isOnline())
        endOnlineMatch(winner);
    else
        launchEndScene();
    // The old scene may live on during the fade, so it is taken out of the shared pointers now and
    // not left to the destructor.
    unregister();
}

void GameScene::launchEndScene() {
    replaceScene(EndScene::scene(), SCENE_FADE);
}

void GameScene::unregister() {
    DataCache::setGameScene(nullptr);
    DataCache::setChatLayer(nullptr);
}
