#pragma once

#include "core/Game.h"
#include "screens/ShopProducts.h"
#include "screens/widgets/OverlayFrame.h"
#include "screens/widgets/Swipe.h"

class CoinCounter;
class FreeCoinsBalloon;
class ShopWindow;
class Sparkle;
class TabStrip;

/// The store: a front page that offers its sections, and an inner page that shows one product at a time. Every screen
/// that can open it owns one, and the one built last is the registered one.
class ShopLayer : public Layer {
public:
    ShopLayer();
    ~ShopLayer() override;

    /// From an opening to the end of the closing.
    bool shopOpened = false;

    /// Runs `open` when logged in, and otherwise lays the sign-in pop-up over `screen`.
    void offer(Node& screen, const Callback& open);

    /// Opens the front page, unless the store is open. `onClose` runs on the frame after the store starts to close.
    void show(Callback onClose = {});
    // These open the inner page on one product.
    void viewCharacters(int index, Callback onClose = {});
    void viewSkins(int index, Callback onClose = {});
    void viewCoins(int index, Callback onClose = {});
    void viewItem(POWER_UP kind, Callback onClose = {});

    /// Closes from either page.
    void close();
    void setShopOpenedFalse() { shopOpened = false; }

    /// Shows the balance and saves the profile.
    void updateValues(bool showLoading);
    /// Credits coin pack 1 to 4, with or without a store.
    static void updateStoreBuy(int pack);

private:
    enum class State { Closed, FrontPage, Turning, InnerPage };

    struct Balance {
        CoinCounter* counter = nullptr;
        Sparkle* sparkle = nullptr;
    };

    // ShopLayerPages.cpp
    void buildFrontPage();
    void buildInnerPage();
    void showFrontPage();
    void enterShop();
    void showBalance();
    void updateTabVisibility();

    // ShopLayer.cpp
    void open(Callback onClose);
    void view(StoreTab tab, int index, Callback onClose);
    void goToShopAndView(StoreTab tab);
    void goToTab(StoreTab tab);
    void turnProduct(int step);
    int& selection() { return selectedProduct[static_cast<std::size_t>(currentTab)]; }
    const ShopProduct& shownProduct() { return productsOf(currentTab)[selection()]; }

    // ShopLayerBuying.cpp
    void buy();
    void askForMoreCoins();
    void buyAutomatic() const;
    static void openFree();

    State state = State::Closed;
    StoreTab currentTab = StoreTab::Characters;
    std::array<int, STORE_TAB_COUNT> selectedProduct{};
    Callback closeCallback;

    OverlayFrame frame; ///< Its panel holds both pages, of which one is visible.
    Ref<FreeCoinsBalloon> freeCoins;
    std::optional<SwipePoll> swipes;

    Layer* frontPage = nullptr;
    std::array<Node*, 3> sectionButtons{};
    Balance frontBalance;

    Layer* innerPage = nullptr;
    ShopWindow* window = nullptr;
    TabStrip* tabs = nullptr;
    Balance innerBalance;
};
