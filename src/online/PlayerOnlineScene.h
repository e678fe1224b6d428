#pragma once

#include "core/Game.h"
#include "engine/TrueTypeLabel.h"

#include <array>
#include <optional>

class ShopLayer;
struct ProfileChange;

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

    /// The stock of a slot, less what the holds carry of it until Play has taken them from the stock.
    int slotCount(int slot) const;
    std::optional<int> getEmptyHold() const;
    bool alreadyHasPowerUpSelected(POWER_UP kind) const;
    /// How many kinds could be taken into this match.
    int getAvailablePU() const;

    void randomPowerUps();
    void clickPowerUp(int slot);
    void unselectActivedPowerUp(int hold);

    // The buttons of the twelve slots and of the three holds.
    void clickPower01() { clickPowerUp(0); }
    void clickPower02() { clickPowerUp(1); }
    void clickPower03() { clickPowerUp(2); }
    void clickPower04() { clickPowerUp(3); }
    void clickPower05() { clickPowerUp(4); }
    void clickPower06() { clickPowerUp(5); }
    void clickPower07() { clickPowerUp(6); }
    void clickPower08() { clickPowerUp(7); }
    void clickPower09() { clickPowerUp(8); }
    void clickPower10() { clickPowerUp(9); }
    void clickPower11() { clickPowerUp(10); }
    void clickPower12() { clickPowerUp(11); }
    void unselectActivedPowerUp01() { unselectActivedPowerUp(0); }
    void unselectActivedPowerUp02() { unselectActivedPowerUp(1); }
    void unselectActivedPowerUp03() { unselectActivedPowerUp(2); }
    using Action = void (PlayerOnlineScene::*)();
    static constexpr std::array<Action, STOCK_SLOTS> SLOT_ACTIONS{
        &PlayerOnlineScene::clickPower01, &PlayerOnlineScene::clickPower02, &PlayerOnlineScene::clickPower03,
        &PlayerOnlineScene::clickPower04, &PlayerOnlineScene::clickPower05, &PlayerOnlineScene::clickPower06,
        &PlayerOnlineScene::clickPower07, &PlayerOnlineScene::clickPower08, &PlayerOnlineScene::clickPower09,
        &PlayerOnlineScene::clickPower10, &PlayerOnlineScene::clickPower11, &PlayerOnlineScene::clickPower12};
    static constexpr std::array<Action, HOLD_COUNT> HOLD_ACTIONS{&PlayerOnlineScene::unselectActivedPowerUp01,
                                                                 &PlayerOnlineScene::unselectActivedPowerUp02,
                                                                 &PlayerOnlineScene::unselectActivedPowerUp03};
    void updatePowerUpsSelectedVisibility();
    void updatePowerUpsBuyedCount();

    void shop();
    void info();
    void back();
    void play();
    /// Empties the holds that the account could not pay for, and opens the match.
    void carry(const ProfileChange& paid);
    void goToPlay();

    std::array<POWER_UP, HOLD_COUNT> holdPowerUp{};
    std::array<Sprite*, HOLD_COUNT> holdSprites{};
    std::array<TrueTypeLabel*, STOCK_SLOTS> countLabels{};
    ShopLayer* shopLayer = nullptr;
    /// Play takes the holds from the stock as the account holds it; until the account has answered, the screen takes no
    /// presses, so that what is paid is what goes into the match.
    enum class Payment { Open, Awaited, Made } payment = Payment::Open;
    /// The loading indicator, while the account's answer is awaited.
    std::optional<LoadingHold> loading;
};
