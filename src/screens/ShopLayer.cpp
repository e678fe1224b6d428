// The store's opening, closing and browsing.

#include "screens/ShopLayer.h"

#include "core/Localization.h"
#include "screens/MainScene.h"
#include "screens/PopUpLayer.h"
#include "screens/ShopWindow.h"
#include "screens/widgets/Coins.h"

#include <algorithm>

ShopLayer::ShopLayer()
    : frame(*this, make<Layer>(), {.isPage = true, .animated = true, .onBlockerTap = [this] { swipes->endTouch(); }}),
      freeCoins(make<FreeCoinsBalloon>(openFree)) {
    DataCache::setShopLayer(this);
    buildFrontPage();
    buildInnerPage();
    swipes.emplace(*frame.blocker, window->productPicture(), [this](int step) { turnProduct(step); });
}

ShopLayer::~ShopLayer() {
    if (DataCache::getShopLayer() == this)
        DataCache::setShopLayer(nullptr);
}

void ShopLayer::offer(Node& screen, const Callback& open) {
    if (DataOnlineCache::isConectedBackend) {
        open();
        return;
    }
    const PopUpLayer::Content signIn{
        .message = Localization::get().getStringPopUpShop(), .first = {"Tienda"}, .store = this};
    screen.add(make<PopUpLayer>(signIn), 13);
}

void ShopLayer::show(Callback onClose) {
    if (shopOpened)
        return;
    open(std::move(onClose));
    showFrontPage();
    if (MainScene* menu = DataCache::getMainScene())
        menu->showFreeCoins(false);
}

void ShopLayer::viewCharacters(int index, Callback onClose) {
    view(StoreTab::Characters, index, std::move(onClose));
}

void ShopLayer::viewSkins(int index, Callback onClose) {
    view(StoreTab::Worlds, index, std::move(onClose));
}

void ShopLayer::viewCoins(int index, Callback onClose) {
    view(StoreTab::CoinPacks, index >= 0 && index <= 2 ? index : 1, std::move(onClose));
}

void ShopLayer::viewItem(POWER_UP kind, Callback onClose) {
    const auto products = productsOf(StoreTab::PowerUps);
    const auto slot = std::ranges::find(products, kind, &ShopProduct::powerUp) - products.begin();
    view(StoreTab::PowerUps, static_cast<int>(slot), std::move(onClose));
}

void ShopLayer::view(StoreTab tab, int index, Callback onClose) {
    currentTab = tab;
    selection() = index >= 0 && index < std::ssize(productsOf(tab)) ? index : 0;
    open(std::move(onClose));
    enterShop();
    updateTabVisibility();
}

void ShopLayer::open(Callback onClose) {
    shopOpened = true;
    closeCallback = std::move(onClose);
    showBalance();
    frame.dim->opacity = 0;
    frame.dropIn();
    add(freeCoins, 4);
    freeCoins->appearAfter(0.5s);
    freeCoins->launch(false);
}

void ShopLayer::close() {
    if (std::exchange(state, State::Closed) == State::Closed)
        return;
    SoundManager::playFX(FX::BACK);
    stopTimers();
    if (MainScene* menu = DataCache::getMainScene())
        menu->showFreeCoins(true);
    freeCoins->vanish();
    frame.leave([this] { setShopOpenedFalse(); });
    if (closeCallback)
        after(0s, closeCallback);
}

void ShopLayer::goToShopAndView(StoreTab tab) {
    if (state == State::Closed)
        return;
    goToTab(tab);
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
    currentTab = tab;
    updateTabVisibility();
}

void ShopLayer::turnProduct(int step) {
    SoundManager::playFX(FX::BUTTON);
    selection() = cycled(selection(), step, static_cast<int>(productsOf(currentTab).size()));
    updateTabVisibility();
}
