/*
 * Passes bought coin packs to the shop and credits 250 coins per watched video, refreshing an open
 * shop.
 */
#include "core/HostCallbacks.h"

#include "core/Wallet.h"
#include "screens/ShopLayer.h"

void coinPackBought(int pack) {
    ShopLayer::updateStoreBuy(pack);
}

void videoWatched() {
    constexpr int VIDEO_REWARD = 250;
    Wallet::credit(VIDEO_REWARD);
    if (ShopLayer* shop = DataCache::getShopLayer(); shop && shop->shopOpened)
        shop->updateValues(false);
}
