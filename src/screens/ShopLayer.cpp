// The store's opening, closing and browsing.

#include "screens/ShopLayer.h"

#include "core/Localization.h"
#include "online/AccountProfile.h"
#include "screens/MainScene.h"
#include "screens/PopUpLayer.h"
#include "screens/ShopWindow.h"
#include "screens/widgets/Coins.h"

#include <algorithm>

ShopLayer::ShopLayer()
    : frame(*this, make<Layer>(), {.isPage = true, .animated = true, .onBlockerTap = [this] { endTouch(); }}),
      freeCoins(make<FreeCoinsBalloon>(openFree)) {
    DataCache::setShopLayer(this);
    setupShopItems();
    buildFrontPage();
    buildInnerPage();
    // Needs the window, which is null until buildInnerPage has run.
    swipes.emplace(*frame.blocker, window->productPicture(), SwipeFlags{swipeArmed, swipeStarted, swipeInside},
                   [this](int step) { step > 0 ? right() : left(); });
    // Once on the screen, as the registered store.
    after(0s, [this] {
        // showAccount is static and turns to whichever store is registered. If a newer store has
        // taken over by now, its own timer does this. The delay matters too: a store under
        // construction has no parent, and showAccount needs one to report an undone purchase.
        if (DataCache::getShopLayer() == this)
            showAccount();
    });
}

ShopLayer::~ShopLayer() {
    // The next screen may have built and registered its store before this one dies; clearing the
    // pointer blindly would unregister that one.
    if (DataCache::getShopLayer() == this)
        DataCache::setShopLayer(nullptr);
}

void ShopLayer::setupShopItems() {
    for (std::size_t tab = 0; tab < products.size(); ++tab) {
        const auto list = productsOf(static_cast<StoreTab>(tab));
        products[tab].assign(list.begin(), list.end());
    }
}

void ShopLayer::offer(Node& screen, const Callback& open) {
    if (DataOnlineCache::isConectedBackend) {
        open();
        return;
    }
    // The pop-up gets this store but not `open`, which is dropped and not run later.
    const PopUpLayer::Content signIn{
        .message = Localization::get().getStringPopUpShop(), .first = {"Tienda"}, .store = this};
    screen.add(make<PopUpLayer>(signIn), 13);
}

void ShopLayer::show(Callback onClose, Seconds delay) {
    if (shopOpened)
        return;
    open(std::move(onClose), delay);
    showFrontPage();
    if (MainScene* menu = DataCache::getMainScene())
        menu->showFreeCoins(false);
}

void ShopLayer::viewCharacters(int index, Callback onClose, Seconds delay) {
    view(StoreTab::Characters, index, std::move(onClose), delay);
}

void ShopLayer::viewSkins(int index, Callback onClose, Seconds delay) {
    view(StoreTab::Worlds, index, std::move(onClose), delay);
}

void ShopLayer::viewCoins(int index, Callback onClose, Seconds delay) {
    // Indices 0 to 2 are kept; anything else, 3 included, becomes 1.
    view(StoreTab::CoinPacks, index >= 0 && index <= 2 ? index : 1, std::move(onClose), delay);
}

void ShopLayer::viewItem(POWER_UP kind, Callback onClose, Seconds delay) {
    const auto& powerUps = listOf(StoreTab::PowerUps);
    // A kind that isn't on sale yields the list's size as slot, which view turns into product 0.
    const auto slot = std::ranges::find(powerUps, kind, &ShopProduct::powerUp) - powerUps.begin();
    view(StoreTab::PowerUps, static_cast<int>(slot), std::move(onClose), delay);
}

void ShopLayer::view(StoreTab tab, int index, Callback onClose, Seconds delay) {
    // Comes first, because selection() refers to the entry of the current tab.
    currentTab = tab;
    selection() = index >= 0 && index < std::ssize(listOf(tab)) ? index : 0;
    open(std::move(onClose), delay);
    enterShop();
    updateTabVisibility();
}

void ShopLayer::open(Callback onClose, Seconds delay) {
    shopOpened = true;
    closeDelay = delay;
    // Tested before the move below, which may leave onClose empty. The weak pointer lets close see
    // whether the owner is gone.
    closeTarget = onClose && parent() ? parent()->weak_from_this() : std::weak_ptr<Node>{};
    closeCallback = std::move(onClose);
    showBalance();
    AccountProfile::refresh();
    frame.dim->opacity = 0;
    frame.dropIn();
    add(freeCoins, 4);
    freeCoins->appearAfter(0.5s);
    freeCoins->launch(false);
}

void ShopLayer::close() {
    // A second call finds Closed and stops. shopOpened stays true until the frame has left, so
    // show is refused during the exit.
    if (std::exchange(state, State::Closed) == State::Closed)
        return;
    SoundManager::playFX(FX::BACK);
    stopTimers();
    if (MainScene* menu = DataCache::getMainScene())
        menu->showFreeCoins(true);
    freeCoins->vanish();
    frame.leave([this] { setShopOpenedFalse(); });
    if (closeCallback && !closeTarget.expired())
        after(closeDelay, closeCallback);
}

void ShopLayer::goToShopAndView(StoreTab tab) {
    if (state == State::Closed)
        return;
    goToTab(tab);
    // From the inner page the new tab is all that's needed. During a turn only the tab changes,
    // and the page under way opens on the latest choice.
    if (state != State::FrontPage)
        return;
    state = State::Turning;
    liftPage(*frame.panel, [this] {
        dropPage(*add(frame.panel, frame.panel->z()));
        enterShop();
    });
}

void ShopLayer::goToTab(StoreTab tab) {
    SoundManager::playFX(FX::BUTTON);
    // Each tab keeps its own selected product, so returning to one shows what was last viewed
    // there.
    currentTab = tab;
    updateTabVisibility();
}

void ShopLayer::turnProduct(int step) {
    SoundManager::playFX(FX::BUTTON);
    // Wraps at both ends: in a list of 5, +1 from index 4 gives 0.
    selection() = cycled(selection(), step, static_cast<int>(listOf(currentTab).size()));
    updateTabVisibility();
}
