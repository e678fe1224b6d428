/*
 * Carries out account actions of a player without any screens, calling the game's own functions
 * for them. Purchases and match results become a ProfileChange, which AccountProfile::record takes
 * before LoginLayer::updateProfile(true) is called. Logging in, paying for a loadout and sending a
 * last turn finish through callbacks, so their effects need not be there when the call returns.
 * The state is process-wide: the DataOnlineCache values and the carried counts, which values()
 * reads together.
 */
#include "simulation/AccountSteps.h"

#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/PlayerData.h"
#include "online/AccountProfile.h"
#include "online/LoginLayer.h"
#include "online/ProfileChanges.h"
#include "screens/ShopLayer.h"
#include "screens/ShopProducts.h"

#include <algorithm>

namespace {

using Online = DataOnlineCache;

/// By stock slot, what the loadouts played on this process have carried.
std::array<int, 12> carried{};

/// What the store keeps for a purchase: its price, and the power-up or the unlock that it brings.
bool buy(const ShopProduct& product) {
    // A price equal to the balance passes: 100 coins buy a product at 100. A refusal here records
    // nothing and asks for no save.
    if (product.cost() > Online::iCoins || product.isOwned())
        return false;
    ProfileChange change = ProfileChange::purchase(product.cost());
    if (product.unlocks) {
        // The product points at its owned flag, and the UNLOCKS entry with the same pointer gives
        // the index: the third entry sets purchases[2]. The flag must therefore be listed in
        // UNLOCKS.
        const auto unlock = std::ranges::find(UNLOCKS, product.unlocks, &Unlock::owned);
        change.purchases[static_cast<std::size_t>(unlock - UNLOCKS.begin())] = true;
    }
    if (product.powerUp != POWER_UP::NONE)
        ++change.powerUps[static_cast<std::size_t>(stockSlotOf(product.powerUp))];
    const bool taken = AccountProfile::record(change);
    LoginLayer::updateProfile(true);
    return taken;
}

Json numbers(const auto& values) {
    Json json = Json::array();
    for (const auto value : values)
        json.push(value);
    return json;
}

} // namespace

void AccountSteps::logIn(const std::string& mail, const std::string& password) {
    Online::Online_Mail = mail;
    Online::Online_Pass = password;
    Online::bLoginFacebook = false;
    PlayerData::saveOnlineSettings();
    BackendSDKUser::loginUserWithEmail(mail, password, LoginLayer::onLogin);
}

void AccountSteps::buyCoinPack(int pack) {
    ShopLayer::updateStoreBuy(pack);
}

bool AccountSteps::buyPowerUp(int product) {
    return buy(productsOf(StoreTab::PowerUps)[static_cast<std::size_t>(product)]);
}

bool AccountSteps::buyWorld(int product) {
    return buy(productsOf(StoreTab::Worlds)[static_cast<std::size_t>(product)]);
}

void AccountSteps::playLoadout(const std::string& matchKey, int slot) {
    std::array<int, 12> spent{};
    spent[static_cast<std::size_t>(slot)] = 1;
    // The counts come from the change handed to the callback, not from spent. Spent power-ups are
    // negative there, so -1 adds 1, while a positive entry adds 0.
    AccountProfile::payLoadout(ProfileChange::loadout(matchKey, spent), [](const ProfileChange& paid) {
        for (std::size_t i = 0; i < carried.size(); ++i)
            carried[i] += std::max(-paid.powerUps[i], 0);
    });
}

void AccountSteps::playLastTurn(const Json& turn, int coins) {
    const std::string key = turn.text("_id");
    AccountProfile::keepProvisional(ProfileChange::result(key, /*won=*/true, coins), turn);
    // The key and coins are captured by value because the answer may come after this function has
    // returned. An answer that is neither Refused nor Stored leaves the provisional result
    // untouched here.
    sendTurn(turn, [key, coins](TurnAnswer answer, const Json&) {
        if (answer == TurnAnswer::Refused)
            AccountProfile::settleLastTurn(key, answer);
        else if (answer == TurnAnswer::Stored)
            countResult(key, /*won=*/true, coins);
    });
}

bool AccountSteps::countResult(const std::string& matchKey, bool won, int coins) {
    const bool counted = AccountProfile::record(ProfileChange::result(matchKey, won, coins));
    LoginLayer::updateProfile(true);
    return counted;
}

void AccountSteps::save() {
    LoginLayer::updateProfile(true);
}

void AccountSteps::refresh() {
    AccountProfile::refresh();
}

Json AccountSteps::values() {
    std::array<bool, UNLOCKS.size()> owned{};
    std::ranges::transform(UNLOCKS, owned.begin(), [](const Unlock& unlock) { return *unlock.owned; });
    return Json::object()
        .set("connected", Online::isConectedBackend)
        .set("coins", Online::iCoins)
        .set("win", Online::iOnlineWin)
        .set("lose", Online::iOnlineLose)
        .set("pu", numbers(Online::iOnlinePuQuant))
        .set("bought", numbers(owned))
        .set("carried", numbers(carried));
}
