#pragma once

#include "core/Game.h"
#include "screens/widgets/Swipe.h"

class BottomBar;
class SettingTick;
class ShopLayer;

/// The first screen of a new match: its world, its hidden power-ups and the CPU's difficulty.
class SelectWorldScene : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf<SelectWorldScene>(); }
    SelectWorldScene();

    void update(Seconds) override { updateLocked(); }
    bool onTouchBegan(Vec2 point) override;
    void onTouchMoved(Vec2 point) override;
    void onTouchEnded(Vec2) override { touchOnWorld.end(); }
    void onTouchCancelled() override { touchOnWorld.end(); }
    void onBackKey() override { main(); }

private:
    void buildPictures();
    void buildNamePlate();
    void buildItemsToggle();
    void buildBottomBar();
    void updateLocked();
    Sprite& currentPicture() const;
    /// Whether the world on show may be played.
    bool checkSkin() const;
    /// Everything but the background and the store.
    std::vector<Node*> panels() const;

    void right() { turnPage(+1); }
    void left() { turnPage(-1); }
    /// +1 turns to the next world, which comes from the left; -1 to the previous one, from the right.
    void turnPage(int step);
    void sendPictureAway(int step);
    void bringPictureIn(int step);
    void updateLabelScenario();
    void setWorldActionsRunningOff() { worldActionsRunning = false; }
    void lockArrows();
    void unLockArrows();
    void setButtonsEnabledOn() { buttonsEnabled = true; }

    void toggleItems();
    void itemsOn();
    void itemsOff();
    void changeDifficulty();
    void play();
    void main();
    void goToMain();
    static void goToSelectPlayer();
    static void goToSelectPlayerOnline();

    std::array<Sprite*, WORLD_COUNT> pictures{};
    std::array<Sprite*, WORLD_COUNT> locks{};
    Sprite* ribbon = nullptr;
    Sprite* namePlate = nullptr;
    Label* name = nullptr;
    World currentWorld;
    std::array<MenuItem*, 2> arrows{};
    MenuItem* itemsToggle = nullptr;
    SettingTick* itemsEnabled = nullptr; ///< Shows DataCache::PU_BOARD, and sets it.
    BottomBar* bar = nullptr;
    ShopLayer* shop = nullptr;

    Swipe touchOnWorld;
    bool buttonsEnabled = true;
    bool worldActionsRunning = false; ///< The new picture is still bouncing in.
};
