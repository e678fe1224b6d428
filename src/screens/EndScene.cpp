// What the results screen does: the coins, the ranking, the confetti and the buttons.

#include "screens/EndScene.h"

#include "core/Catalog.h"
#include "core/PlayerData.h"
#include "core/Wallet.h"
#include "match/GameScene.h"
#include "match/ParticleManager.h"
#include "online/Documents.h"
#include "online/LoginLayer.h"
#include "online/OnlineScene.h"
#include "screens/MainScene.h"
#include "screens/RankingLayer.h"
#include "screens/widgets/CoinCounter.h"

namespace {

using Wallet::POINTS_PER_COIN;

Color getRandomConfettiColor() {
    constexpr std::array<Color, 4> COLORS{{{251, 243, 57}, {21, 183, 230}, {235, 35, 61}, {187, 237, 78}}};
    return COLORS[effectsRandom().below(COLORS.size())];
}

void goToMainScene() {
    replaceScene(MainScene::scene(), SCENE_FADE);
}

void goToRetryGame() {
    // Online there is no match to restart at once, so the player goes back to the online screen.
    replaceScene(DataCache::GAME_MODE == GameMode::Online ? OnlineScene::scene() : GameScene::scene(), SCENE_FADE);
}

} // namespace

EndScene::EndScene() {
    if (celebrates)
        soundWin();
    else
        soundLose();
    buildHero();
    if (won && mode != GameMode::Local)
        awardCoins();
    buildScoreRow();
    buildCountsTable();
    buildBottomBar();

    // Launched frame by frame, so apart from the generator of the game.
    confetti = std::make_unique<ParticleManager>("ParticleConfetti.png", engine::effectsRandom);
    // Made after a defeat too, because update() advances it on each frame; only startParticles()
    // lets pieces fall.
    add(confetti->getBatch(), 1);
    if (celebrates)
        after(1.8s, [this] { startParticles(); });

    enterRanking();
    DataCache::setEndScene(this);
    // Comes after awardCoins(), so that the coins credited there are already in the wallet.
    LoginLayer::updateProfile(true);
    startUpdates();
}

EndScene::~EndScene() {
    // The next results screen may have registered itself before this one is destroyed, and its
    // entry must stay.
    if (DataCache::getEndScene() == this)
        DataCache::setEndScene(nullptr);
}

void EndScene::soundWin() {
    playFanfare(FX::VICTORY_JINGLE, FX::APPLAUSE, Music::Victory);
}

void EndScene::soundLose() {
    playFanfare(FX::DEFEAT_JINGLE, FX::BOOING, Music::Defeat);
}

// The jingle and the crowd sound together over silence, and the music follows a second later.
void EndScene::playFanfare(std::string_view jingle, std::string_view crowd, Music music) {
    SoundManager::stopMusic();
    SoundManager::playFX(jingle);
    SoundManager::playFX(crowd);
    after(1s, [music] { SoundManager::playMusic(music); });
}

void EndScene::awardCoins() {
    // Read before the calls below can change the balance, because updateScore() counts up from
    // this figure.
    coinCounter = DataCache::getPlayerData()->getCoinsSaved();
    if (DataOnlineCache::isConectedBackend)
        Wallet::collectSavedCoins();
    // An online match has counted its coins with its result already, once for the account.
    if (mode != GameMode::Online)
        Wallet::credit(DataCache::SCORE_PLAYER_WIN / POINTS_PER_COIN);
    buildCoinRow();
    after(5s, [this] { startUpdateScore(); });
}

void EndScene::enterRanking() {
    // Made even when no score is entered, since the RANK button opens it.
    ranking = make<RankingLayer>();
    if (mode == GameMode::Cpu && !won)
        return;
    // When player 1 has not won, the row carries the portrait of player 2's character.
    const std::string avatar(skinPortraitFrame(won ? DataCache::PLAYER_1_SELECTED : DataCache::PLAYER_2_SELECTED));
    const auto row = DataCache::getRankData()->checkScore(DataCache::SCORE_PLAYER_WIN, avatar, RankData::DEFAULT_NAME);
    if (!row)
        return;
    ranking->setNewRow(*row);
    // The ranking opens by itself, through rank(), so nothing happens if the player has already
    // pressed a button that leaves the screen.
    if (mode != GameMode::Online)
        after(3s, [this] { rank(); });
}

// Moves the score over to the coins 30 times a second and launches particles 12 times a second,
// until updateScore() stops the timers.
void EndScene::startUpdateScore() {
    every(1.0s / 30, [this] { updateScore(); });
    every(1.0s / 12, [this] { coinRow->updateScoreParticles(); });
}

void EndScene::updateScore() {
    if (remainingScore < 1) {
        stopTimers();
        for (Sparkle* sparkle : sparkles)
            sparkle->start();
        return;
    }
    // Takes the largest power of ten, up to 1000, that still fits. From 2340 it takes 1000 twice,
    // 100 three times and 10 four times: nine calls, and the tenth finds 0 and starts the
    // sparkles. The check above keeps the remainder at 1 or more, so the step never falls below 1.
    int step = 1000;
    while (step > remainingScore)
        step /= 10;
    remainingScore -= step;
    // A step smaller than POINTS_PER_COIN lowers the score without adding a coin.
    coinCounter += step / POINTS_PER_COIN;
    scoreLabel->setText(std::to_string(remainingScore));
    coinRow->number().setText(std::to_string(coinCounter));
}

void EndScene::update(Seconds elapsed) {
    confetti->update(elapsed);
    if (!confettiOn)
        return;
    confettiClock += elapsed;
    // Launches at most one piece a frame. At 60 frames a second, one frame of 16.7 ms is too short
    // and two are enough, so a piece falls every second frame. The clock starts at 1s, so the
    // first piece comes at once.
    if (confettiClock > 0.02s) {
        confettiClock = 0s;
        const int x = effectsRandom().between(0, static_cast<int>(DataCache::WIN_WIDTH));
        confetti->launchParticles(1, getRandomConfettiColor(), {x, DataCache::WIN_HEIGHT + 20});
    }
}

void EndScene::onBackKey() {
    goToMainScene();
}

void EndScene::main() {
    // Reads and clears the flag in one step. It stays off while the screen fades, so no other
    // button can start a second change of scene.
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::FORWARD);
    leave(BottomBar::RIGHT, goToMainScene);
}

void EndScene::retry() {
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::BACK);
    drawLoadouts();
    leave(BottomBar::LEFT, goToRetryGame);
}

void EndScene::rank() {
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::BUTTON);
    squash(BottomBar::MIDDLE);
    showRanking();
}

void EndScene::showRanking() {
    // Hangs on the parent rather than on this layer, which is paused while the ranking is open.
    // The buttons stay off until hideRanking().
    parent()->add(ranking, 905)->show();
    pause();
}

void EndScene::hideRanking() {
    resume();
    buttonsEnabled = true;
}

void EndScene::revenge() {
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::FORWARD);
    createRevenge();
}

void EndScene::createRevenge() {
    const auto onReply = guard([this](bool success) { onEndCreateChallenge(success); });
    // A challenge that could not be sent is treated like a refused one, so that the buttons come
    // back.
    if (!sendChallenge(DataOnlineCache::user2Online, DataOnlineCache::sOnlineName2, onReply))
        onEndCreateChallenge(false);
}

void EndScene::onEndCreateChallenge(bool success) {
    // Must come before retry(), which returns at once while the buttons are off.
    buttonsEnabled = true;
    if (success)
        retry();
}

void EndScene::squash(BottomBar::Slot slot) {
    for (Node* part : std::array<Node*, 2>{&bar->caption(slot), bar->icon(slot)}) {
        // The RANK button is built without an icon.
        if (!part)
            continue;
        // Taken from x, which the squash leaves alone. A part at scale 0.5 goes down to 0.4 in
        // height and back to 0.5.
        const float rest = part->scale.x;
        part->run(sequence(scaleTo(0.1s, {rest, 0.8f * rest}, easeIn(0.2f)), scaleTo(0.2s, rest, easeOut(0.4f))));
    }
}

void EndScene::leave(BottomBar::Slot slot, Callback next) {
    squash(slot);
    // The black layer lies at 11, just above the bottom bar at 10. The squash gets 0.3s to show,
    // the fade takes another 0.3s, and then the scene changes.
    add(make<ColorLayer>(BLACK, 0), 11)->run(sequence(delay(0.3s), fadeIn(0.3s), call(std::move(next))));
}
