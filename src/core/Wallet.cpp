#include "core/Wallet.h"

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/PlayerData.h"

#include <algorithm>

namespace {

int unconfirmedCoins() {
    return DataOnlineCache::iCoinsEarned - DataOnlineCache::iCoinsConfirmed;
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
    DataOnlineCache::iCoins = storedCoins + unconfirmedCoins();
    collectSavedCoins();
}

void Wallet::onChangesKept() {
    DataOnlineCache::iCoinsSent = DataOnlineCache::iCoinsConfirmed = DataOnlineCache::iCoinsEarned;
}

void Wallet::onLogout() {
    const int unsent = DataOnlineCache::iCoinsEarned - DataOnlineCache::iCoinsSent;
    DataOnlineCache::iCoinsConfirmed = DataOnlineCache::iCoinsSent = DataOnlineCache::iCoinsEarned;
    saveForLogin(unsent);
}
