#pragma once

#include "core/Game.h"
#include "screens/widgets/BottomBar.h"

#include <memory>

class CoinCounter;
class ParticleManager;
class RankingLayer;
class Sparkle;

/// The results of the match that has just ended. Building it awards the coins and enters the score in the ranking.
class EndScene : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf<EndScene>(); }
    EndScene();
    ~EndScene() override;

    /// The ranking has closed: the screen goes on.
    void hideRanking();

    void update(Seconds elapsed) override;
    void onBackKey() override;

private:
    // EndSceneLayout.cpp
    void buildHero();
    void buildCoinRow();
    void buildScoreRow();
    void buildCountsTable();
    void buildBottomBar();
    /// Whether the layout leaves room for the coins, which it does even after a loss to the CPU.
    bool hasRoomForCoins() const { return mode == GameMode::Cpu || (mode == GameMode::Online && won); }

    // EndScene.cpp
    void soundWin();
    void soundLose();
    void playFanfare(std::string_view jingle, std::string_view crowd, Music music);
    void startParticles() { confettiOn = true; }
    void awardCoins();
    void enterRanking();
    void startUpdateScore();
    void updateScore();

    void main();
    void retry();
    void rank();
    void showRanking();
    void revenge();
    void createRevenge();
    void onEndCreateChallenge(bool success);
    void squash(BottomBar::Slot slot);
    void leave(BottomBar::Slot slot, Callback next);

    const GameMode mode = DataCache::GAME_MODE;
    const bool won = DataCache::END_PLAYER_1_WIN;
    /// With two players on one device, somebody has always won.
    const bool celebrates = won || mode == GameMode::Local;

    int remainingScore = DataCache::SCORE_PLAYER_WIN;
    int coinCounter = 0;
    bool buttonsEnabled = true;
    bool confettiOn = false;
    Seconds confettiClock = 1s;

    CoinCounter* coinRow = nullptr;
    std::array<Sparkle*, 2> sparkles{};
    Label* scoreLabel = nullptr;
    BottomBar* bar = nullptr;
    std::unique_ptr<ParticleManager> confetti;
    Ref<RankingLayer> ranking;
};
