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

    /// Opens the front page, unless the store is open. `onClose` is the owner's: it runs `delay` after the store starts
    /// to close (on the next frame for 0), while the owner is there.
    void show(Callback onClose = {}, Seconds delay = 0s);
    // These open the inner page on one product.
    void viewCharacters(int index, Callback onClose = {}, Seconds delay = 0s);
    void viewSkins(int index, Callback onClose = {}, Seconds delay = 0s);
    void viewCoins(int index, Callback onClose = {}, Seconds delay = 0s);
    void viewItem(POWER_UP kind, Callback onClose = {}, Seconds delay = 0s);

    /// Closes from either page.
    void close();
    /// The inner page's close button.
    void closeShop() { close(); }
    void setShopOpenedFalse() { shopOpened = false; }

    /// Shows the balance and saves the profile.
    void updateValues(bool showLoading);
    /// Credits coin pack 1 to 4, with or without a store.
    static void updateStoreBuy(int pack);
    /// Shows in the registered store what the account holds, once its profile has been read. On the screen, it tells
    /// the player, with the question whether to buy more coins, that a purchase which the account could not pay for
    /// has been undone.
    static void showAccount();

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
    void setupShopItems();
    /// The store's own copy of a tab's products.
    const std::vector<ShopProduct>& listOf(StoreTab tab) const { return products[static_cast<std::size_t>(tab)]; }
    void open(Callback onClose, Seconds delay);
    void view(StoreTab tab, int index, Callback onClose, Seconds delay);
    void checkTouch() { swipes->checkTouch(); }
    void endTouch() { swipes->endTouch(); }

    // The front page's buttons lead to the inner page; the inner page's coin counter to its coin packs.
    void goToShopAndViewPlayers() { goToShopAndView(StoreTab::Characters); }
    void goToShopAndViewSkins() { goToShopAndView(StoreTab::Worlds); }
    void goToShopAndViewItems() { goToShopAndView(StoreTab::PowerUps); }
    void goToShopAndViewCoins() { goToShopAndView(StoreTab::CoinPacks); }
    void goToShopAndView(StoreTab tab);
    void goToTabPlayers() { goToTab(StoreTab::Characters); }
    void goToTabSkins() { goToTab(StoreTab::Worlds); }
    void goToTabItems() { goToTab(StoreTab::PowerUps); }
    void goToBuyCoins() { goToTab(StoreTab::CoinPacks); }
    void goToTab(StoreTab tab);
    void right() { turnProduct(+1); }
    void left() { turnProduct(-1); }
    void turnProduct(int step);
    int& selection() { return selectedProduct[static_cast<std::size_t>(currentTab)]; }
    const ShopProduct& shownProduct() { return listOf(currentTab)[selection()]; }

    // ShopLayerBuying.cpp
    void buy();
    void buyCharacters(int index);
    void buySkins(int index);
    void buyPowerUps(int index);
    static void buyCoins(int index);
    /// Spends the product's price, or asks for more coins when there are too few.
    void spend(const ShopProduct& product);
    void askForMoreCoins();
    void buyAutomatic() const;
    static void openFree();

    State state = State::Closed;
    StoreTab currentTab = StoreTab::Characters;
    std::array<int, STORE_TAB_COUNT> selectedProduct{};
    std::array<std::vector<ShopProduct>, STORE_TAB_COUNT> products;
    Seconds closeDelay = 0s;
    std::weak_ptr<Node> closeTarget; ///< The owner, while it is there.
    Callback closeCallback;

    OverlayFrame frame; ///< Its panel holds both pages, of which one is visible.
    Ref<FreeCoinsBalloon> freeCoins;
    // What a swipe over the product has come to.
    bool swipeArmed = true;
    bool swipeStarted = false;
    bool swipeInside = false;
    std::optional<SwipePoll> swipes;

    Layer* frontPage = nullptr;
    std::array<Node*, 3> sectionButtons{};
    Balance frontBalance;

    Layer* innerPage = nullptr;
    ShopWindow* window = nullptr;
    TabStrip* tabs = nullptr;
    Balance innerBalance;
};
