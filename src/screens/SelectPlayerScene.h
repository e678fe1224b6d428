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

private:
    void buildCards();
    void buildActionToggle();
    void buildBottomBar();

    void runRoulettes();
    /// `entry` counts through both players' slots, as DataCache::PLAYER_POWER_UP does.
    void stopRoulette(int entry);
    void setRoulettesRunningOff() { roulettesRunning = false; }

    void toggleActionMode();
    void changeDifficulty();
    void info();
    void play();
    void back();
    void leave(Edge towards, Seconds wait, Callback next);

    std::array<CharacterCard*, 2> cards{};
    MenuItem* actionToggle = nullptr;
    SettingTick* actionMode = nullptr;
    BottomBar* bar = nullptr;
    ShopLayer* shop = nullptr;

    bool buttonsEnabled = true;
    bool roulettesRunning = true;
};
