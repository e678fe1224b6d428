#pragma once

#include "core/Game.h"
#include "engine/TrueTypeLabel.h"

#include <array>
#include <optional>

class ShopLayer;

/// The screen on which a player takes up to three different power-ups from the account's stock into an online match.
/// The stock itself changes only on Play, so whatever the store adds meanwhile is simply there.
class PlayerOnlineScene : public Layer {
public:
    static Ref<Scene> scene();
    PlayerOnlineScene();

    void onBackKey() override { back(); }

private:
    static constexpr int HOLD_COUNT = 3;
    static constexpr int STOCK_SLOTS = DataOnlineCache::STOCK_SLOTS;

    void buildContent();
    void addHold(Node& content, int hold);
    void addSlot(Node& content, int slot);
    void buildBottomBar();

    /// The stock of a slot, less what the holds carry of it.
    int slotCount(int slot) const;
    std::optional<int> getEmptyHold() const;
    bool alreadyHasPowerUpSelected(POWER_UP kind) const;
    /// How many kinds could be taken into this match.
    int getAvailablePU() const;

    void randomPowerUps();
    void clickPowerUp(int slot);
    void unselectActivedPowerUp(int hold);
    void updatePowerUpsSelectedVisibility();
    void updatePowerUpsBuyedCount();

    void shop();
    void info();
    void back();
    void play();
    void goToPlay();

    std::array<POWER_UP, HOLD_COUNT> holdPowerUp{};
    std::array<Sprite*, HOLD_COUNT> holdSprites{};
    std::array<TrueTypeLabel*, STOCK_SLOTS> countLabels{};
    ShopLayer* shopLayer = nullptr;
};
