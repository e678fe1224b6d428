#pragma once

#include "core/Game.h"
#include "screens/widgets/Motion.h"

class BottomBar;
class CharacterCard;
class SettingTick;
class ShopLayer;

/// Where the players of a local match pick their characters and are dealt their power-ups.
class SelectPlayerScene : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf<SelectPlayerScene>(); }
    SelectPlayerScene();

    bool onTouchBegan(Vec2 point) override;
    void onTouchMoved(Vec2 point) override;
    void onTouchEnded(Vec2) override { onTouchCancelled(); }
    void onTouchCancelled() override;
    void onBackKey() override { back(); }

    /// Whether each player's character may be played; the CPU may play any.
    bool getPlayer1() const;
    bool getPlayer2() const;
    CHARACTER player1Character() const;
    CHARACTER player2Character() const;

private:
    using Step = void (SelectPlayerScene::*)();
    static constexpr int ROULETTES = 6;
    /// Through both players' slots, as DataCache::PLAYER_POWER_UP counts them.
    static const std::array<Step, ROULETTES> ROULETTE_STARTS;
    static const std::array<Step, ROULETTES> ROULETTE_STOPS;

    void buildCards();
    void buildActionToggle();
    void buildBottomBar();

    void leftPlayer01() { turnPlayer(0, -1); }
    void rightPlayer01() { turnPlayer(0, +1); }
    void leftPlayer02() { turnPlayer(1, -1); }
    void rightPlayer02() { turnPlayer(1, +1); }
    void turnPlayer(int player, int step);
    void updatePlayer01();
    void updatePlayer02();

    void runRoulette01Player01() { runRoulette(0); }
    void runRoulette02Player01() { runRoulette(1); }
    void runRoulette03Player01() { runRoulette(2); }
    void runRoulette01Player02() { runRoulette(3); }
    void runRoulette02Player02() { runRoulette(4); }
    void runRoulette03Player02() { runRoulette(5); }
    void stopRoulette01Player01() { stopRoulette(0); }
    void stopRoulette02Player01() { stopRoulette(1); }
    void stopRoulette03Player01() { stopRoulette(2); }
    void stopRoulette01Player02() { stopRoulette(3); }
    void stopRoulette02Player02() { stopRoulette(4); }
    void stopRoulette03Player02() { stopRoulette(5); }
    void runRoulette(int entry);
    void stopRoulette(int entry);
    void setRoulettesRunningOff() { roulettesRunning = false; }

    void toggleActionMode();
    void actionModeOn();
    void actionModeOff();
    void changeDifficulty();
    void info();
    void play();
    void back();
    void leave(Edge towards, Seconds wait, Callback next);
    static void goToPlay();
    static void goBack();

    std::array<CharacterCard*, 2> cards{};
    MenuItem* actionToggle = nullptr;
    SettingTick* actionMode = nullptr; ///< Shows DataCache::BOARD_LINES, and sets it.
    BottomBar* bar = nullptr;
    ShopLayer* shop = nullptr;

    bool buttonsEnabled = true;
    bool roulettesRunning = true;
    /// A touch that began on that player's picture, which its drag may page once.
    bool touchOnPlayer1 = false;
    bool touchOnPlayer2 = false;
    Vec2 touchStart;
    /// The magnifying glass is drawn only with hidden power-ups.
    const int excludedKinds = DataCache::PU_BOARD ? 1 : 2;
};
