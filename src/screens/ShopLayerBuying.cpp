// Spending coins in the store, and buying more.

#include "screens/ShopLayer.h"

#include "core/Catalog.h"
#include "core/Wallet.h"
#include "host/Host.h"
#include "online/AccountProfile.h"
#include "online/LoginLayer.h"
#include "online/ProfileChanges.h"
#include "screens/PopUpLayer.h"
#include "screens/ShopWindow.h"

#include <algorithm>

namespace {

std::size_t unlockIndexOf(const bool* flag) {
    return static_cast<std::size_t>(std::ranges::find(UNLOCKS, flag, &Unlock::owned) - UNLOCKS.begin());
}

ProfileChange changeOf(const ShopProduct& product) {
    ProfileChange change = ProfileChange::purchase(product.cost());
    if (product.unlocks)
        change.purchases[unlockIndexOf(product.unlocks)] = true;
    if (product.powerUp != POWER_UP::NONE)
        ++change.powerUps[static_cast<std::size_t>(stockSlotOf(product.powerUp))];
    return change;
}

/// Kept with the account's changes, and then saved. The account, read afresh, must hold the price: where another
/// device has spent the coins meanwhile, the save undoes the purchase.
void purchase(const ShopProduct& product) {
    SoundManager::playFX(FX::PURCHASE);
    // An owned world brings nothing more: the profile is only saved again.
    if (!product.isOwned())
        AccountProfile::record(changeOf(product));
    LoginLayer::updateProfile(true);
}

} // namespace

void ShopLayer::buy() {
    switch (currentTab) {
    case StoreTab::Characters: buyCharacters(selection()); break;
    case StoreTab::Worlds: buySkins(selection()); break;
    case StoreTab::PowerUps: buyPowerUps(selection()); break;
    case StoreTab::CoinPacks: buyCoins(selection()); break;
    }
    showBalance();
    window->updatePurchasedVisibility(shownProduct());
}

void ShopLayer::buyCharacters(int index) {
    if (const ShopProduct& character = listOf(StoreTab::Characters)[index]; !character.isOwned())
        spend(character);
}

/// An owned world costs nothing, and its flag and the profile are saved again.
void ShopLayer::buySkins(int index) {
    spend(listOf(StoreTab::Worlds)[index]);
}

void ShopLayer::buyPowerUps(int index) {
    spend(listOf(StoreTab::PowerUps)[index]);
}

/// The coins arrive only with the host's confirmation.
void ShopLayer::buyCoins(int index) {
    if (index >= 0 && index < std::ssize(productsOf(StoreTab::CoinPacks)))
        host().buyShop("buycoins" + std::to_string(index + 1));
}

void ShopLayer::spend(const ShopProduct& product) {
    if (product.cost() > DataOnlineCache::iCoins)
        askForMoreCoins();
    else
        purchase(product);
}

void ShopLayer::askForMoreCoins() {
    const PopUpLayer::Content question{.message = localizedString(STRINGS::BUY_MORE_COINS),
                                       .first = {localizedString(STRINGS::YES), guard([this] { buyAutomatic(); })}};
    parent()->add(make<PopUpLayer>(question), 10000);
}

void ShopLayer::showAccount() {
    ShopLayer* shop = DataCache::getShopLayer();
    if (!shop)
        return;
    shop->showBalance();
    shop->window->updatePurchasedVisibility(shop->shownProduct());
    if (shop->parent() && AccountProfile::takeUndonePurchase())
        shop->askForMoreCoins();
}

void ShopLayer::buyAutomatic() const {
    buyCoins(currentTab == StoreTab::Worlds ? 2 : 3);
}

void ShopLayer::openFree() {
    host().showVideo();
}

void ShopLayer::updateValues(bool showLoading) {
    showBalance();
    LoginLayer::updateProfile(showLoading);
}

void ShopLayer::updateStoreBuy(int pack) {
    const std::span<const CoinPack> packs = productsOf(StoreTab::CoinPacks);
    if (pack < 1 || pack > std::ssize(packs))
        return;
    Wallet::credit(packs[pack - 1].price);
    if (!DataOnlineCache::isConectedBackend)
        return;
    if (ShopLayer* shop = DataCache::getShopLayer())
        shop->showBalance();
    LoginLayer::updateProfile(true);
}
