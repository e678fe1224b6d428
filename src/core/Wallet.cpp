/*
 * Tracks coins with two running totals, earned and kept, whose difference is what the account's
 * changes don't hold yet. Coins won while logged out wait in PlayerData until a profile is loaded.
 */
#include "core/Wallet.h"

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/PlayerData.h"

namespace {

int unkeptCoins() {
    return DataOnlineCache::iCoinsEarned - DataOnlineCache::iCoinsKept;
}

void addToBalance(int coins) {
    DataOnlineCache::iCoins += coins;
    DataOnlineCache::iCoinsEarned += coins;
}

void saveForLogin(int coins) {
    PlayerData* data = DataCache::getPlayerData();
    if (data)
        data->setCoinsSaved(data->getCoinsSaved() + coins);
    else
        DataOnlineCache::iCoinsEarned += coins; // The loader hasn't run yet; the first profile load adds them.
}

} // namespace

void Wallet::credit(int coins) {
    if (DataOnlineCache::isConectedBackend)
        addToBalance(coins);
    else
        saveForLogin(coins);
}

void Wallet::collectSavedCoins() {
    PlayerData* data = DataCache::getPlayerData();
    if (data && data->getCoinsSaved() > 0) {
        addToBalance(data->getCoinsSaved());
        data->setCoinsSaved(0);
    }
}

void Wallet::onProfileLoaded(int storedCoins) {
    // With 100 stored, 12 earned and 5 kept, the balance becomes 107. Saved coins are collected
    // afterwards, since this assignment would overwrite them.
    DataOnlineCache::iCoins = storedCoins + unkeptCoins();
    collectSavedCoins();
}

void Wallet::onChangesKept() {
    DataOnlineCache::iCoinsKept = DataOnlineCache::iCoinsEarned;
}

void Wallet::onLogout() {
    // Read before onChangesKept makes the difference 0. saveForLogin comes last because, without
    // PlayerData, it raises the earned total, and those coins must still count as unkept.
    const int unkept = unkeptCoins();
    onChangesKept();
    saveForLogin(unkept);
}
