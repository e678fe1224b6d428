// The account's profile document: loading it, saving it, and the favourites and friends that come with it.

#include "online/LoginLayer.h"

#include "backend/BackendSDKData.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKScript.h"
#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "core/Wallet.h"
#include "engine/KeyValueStore.h"
#include "online/Documents.h"
#include "online/ProfileChanges.h"
#include "online/Queries.h"
#include "screens/ShopLayer.h"

#include <algorithm>

namespace {

using Online = DataOnlineCache;

/// The profile as this device last had it from the backend, with the changes kept since. The player's values differ
/// from it only by what has not been kept yet.
UserProfileDocument known;

bool knowsProfile() {
    return Online::isConectedBackend && !known.id.empty() && known.id == Online::idActualProfile &&
           known.userid == Online::idOnlineBackend;
}

UserProfileDocument currentProfile() {
    UserProfileDocument profile{.userid = Online::idOnlineBackend,
                                .win = Online::iOnlineWin,
                                .lose = Online::iOnlineLose,
                                .character = static_cast<int>(Online::characterSkin),
                                .powerUps = Online::iOnlinePuQuant,
                                .coins = Online::iCoins,
                                .score = Online::iScore,
                                .id = Online::idActualProfile,
                                .counted = knowsProfile() ? known.counted : std::vector<std::string>{},
                                .revision = knowsProfile() ? known.revision : 0};
    std::ranges::transform(UNLOCKS, profile.purchases.begin(), [](const Unlock& unlock) { return *unlock.owned; });
    return profile;
}

void setValues(const UserProfileDocument& profile) {
    const bool knownCharacter = profile.character >= 0 && profile.character < CHARACTER_COUNT;
    Online::iOnlineWin = profile.win;
    Online::iOnlineLose = profile.lose;
    Online::characterSkin = knownCharacter ? static_cast<CHARACTER>(profile.character) : CHARACTER::SPACEMAN;
    Online::iOnlinePuQuant = profile.powerUps;
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        *UNLOCKS[i].owned = profile.purchases[i];
    Online::iScore = profile.score;
}

void adoptProfile(const UserProfileDocument& profile) {
    known = profile;
    setValues(profile);
    Online::idActualProfile = profile.id;
    Online::isConectedBackend = true;
    Wallet::onProfileLoaded(profile.coins);
}

void sendToProfile(const Json& document, BackendCallback::Document callback = {}) {
    BackendSDKData::update(Collection::PROFILES, document, /*sendAsPost=*/true, std::move(callback));
}

/// A save that fails, most often because another device of the account saved first, is made again on the profile
/// read afresh. A save that the backend stored although its reply was lost finds nothing left to add.
constexpr int SAVE_ATTEMPTS = 4;

/// Takes back on the device what the account could not pay for, and says so.
void undoPurchases(const std::vector<ProfileChange>& undone, const UserProfileDocument& account) {
    if (undone.empty())
        return;
    for (const ProfileChange& change : undone)
        ProfileChanges::forget(account.userid, change.key);
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        if (!account.purchases[i] &&
            std::ranges::any_of(undone, [i](const auto& change) { return change.purchases[i]; }))
            store().setBool(UNLOCKS[i].key, false);
    store().flush();
    ShopLayer::sayPurchaseUndone();
}

} // namespace

void LoginLayer::getDataProfile(bool showIndicator) {
    if (showIndicator)
        showLoadingAlert();
    searchProfile(/*createIfMissing=*/true, onEndGetProfile);
}

void LoginLayer::searchProfile(bool createIfMissing, std::function<void(const Json&)> onFound) {
    const auto onReply = [createIfMissing, onFound = std::move(onFound),
                          account = Online::idOnlineBackend](bool success, const Json& found) {
        const bool usable = success && found.isArray() && account == Online::idOnlineBackend;
        if (usable && found.size() == 0 && createIfMissing) {
            const UserProfileDocument profile{.userid = account, .character = static_cast<int>(Online::characterSkin)};
            return BackendSDKData::create(Collection::PROFILES, profile.toCreateJson(), onEndCreateProfile);
        }
        if (usable && found.size() > 0)
            return onFound(found.elements().front());
        hideLoadingAlert();
    };
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(Online::idOnlineBackend), onReply);
}

void LoginLayer::onEndCreateProfile(bool success, const Json&) {
    if (success)
        searchProfile(/*createIfMissing=*/false, onEndGetProfile);
    hideLoadingAlert();
}

void LoginLayer::onEndGetProfile(const Json& document) {
    mergeStoredProfile(document, /*save=*/false);
    checkVersion();
    getFavorites(UserProfileDocument::fromJson(document).fav);
    if (Online::bLoginFacebook)
        BackendSDKFacebook::sharedFacebook().requestWithGraphPath("/me/friends", {{"limit", "1000"}}, "GET",
                                                                  onFacebookGetFriends);
    else
        closeAfterLogin();
    hideLoadingAlert();
}

void LoginLayer::mergeStoredProfile(const Json& document, bool save, bool settleProvisional, int attempt) {
    const UserProfileDocument stored = UserProfileDocument::fromJson(document);
    ProfileChanges::migrate(stored);
    keepChanges();
    UserProfileDocument merged = stored;
    std::vector<ProfileChange> undone;
    for (const ProfileChange& change : ProfileChanges::pending(stored.userid)) {
        if (change.provisional && settleProvisional && !stored.hasCounted(change.key))
            return sendLastTurnAgain(change, document, save, attempt);
        if (!change.isCoveredBy(merged) && !merged.hasCounted(change.key))
            undone.push_back(change);
        else
            save |= change.applyTo(merged);
    }
    ProfileChanges::settle(stored);
    adoptProfile(merged);
    undoPurchases(undone, merged);
    // Coins won while logged out, or before the loader ran, are the player's values' own.
    save |= currentProfile().coins != merged.coins;
    keepChanges();
    if (save)
        sendProfile(attempt);
    else
        hideLoadingAlert();
    ShopLayer::showAccount();
}

void LoginLayer::sendProfile(int attempt) {
    const UserProfileDocument sent = currentProfile();
    sendToProfile(sent.toUpdateJson(), std::bind_front(onEndUpdateProfile, sent, attempt));
}

void LoginLayer::onEndUpdateProfile(const UserProfileDocument& sent, int attempt, bool success, const Json&) {
    if (success)
        ProfileChanges::settle(sent);
    if (success || attempt + 1 >= SAVE_ATTEMPTS)
        return hideLoadingAlert();
    searchProfile(/*createIfMissing=*/false, [attempt](const Json& stored) {
        mergeStoredProfile(stored, /*save=*/false, /*settleProvisional=*/true, attempt + 1);
    });
}

void LoginLayer::sendLastTurnAgain(const ProfileChange& change, const Json& profile, bool save, int attempt) {
    sendTurn(change.turn,
             [change, profile, save, attempt, account = Online::idOnlineBackend](TurnAnswer answer, const Json&) {
                 if (account != Online::idOnlineBackend)
                     return hideLoadingAlert();
                 settleLastTurn(change.key, answer);
                 mergeStoredProfile(profile, save, /*settleProvisional=*/answer != TurnAnswer::Unanswered, attempt);
             });
}

void LoginLayer::keepChanges() {
    if (!knowsProfile())
        return;
    if (const std::optional<ProfileChange> change = ProfileChange::between(known, currentProfile())) {
        ProfileChanges::keep(Online::idOnlineBackend, *change);
        change->applyTo(known);
    }
    // Whatever the wallet has added is in a kept change now, and no later load must add it again.
    Wallet::onChangesKept();
}

bool LoginLayer::recordChange(const ProfileChange& change) {
    keepChanges();
    UserProfileDocument values = currentProfile();
    const std::optional<ProfileChange> kept = ProfileChanges::pendingOne(Online::idOnlineBackend, change.key);
    if (values.hasCounted(change.key) || (kept && !kept->provisional))
        return false;
    ProfileChanges::keep(Online::idOnlineBackend, change);
    change.applyTo(values);
    setValues(values);
    Online::iCoins = values.coins;
    if (knowsProfile())
        change.applyTo(known);
    return true;
}

void LoginLayer::keepProvisional(ProfileChange change, const Json& lastTurn) {
    change.provisional = true;
    change.turn = lastTurn;
    ProfileChanges::keep(Online::idOnlineBackend, change);
}

void LoginLayer::settleLastTurn(const std::string& key, TurnAnswer answer) {
    const std::string& account = Online::idOnlineBackend;
    std::optional<ProfileChange> kept = ProfileChanges::pendingOne(account, key);
    if (!kept || !kept->provisional || answer == TurnAnswer::Unanswered)
        return;
    if (answer == TurnAnswer::Refused)
        return ProfileChanges::forget(account, key);
    kept->provisional = false;
    kept->turn = Json();
    ProfileChanges::keep(account, *kept);
}

void LoginLayer::checkVersion(Callback onChecked) {
    BackendSDKScript::run("getactualversion", Json::object().set("version", DataOnlineCache::versionString),
                          [onChecked = std::move(onChecked)](bool success, const Json& reply) {
                              getActualVersion(success, reply);
                              if (onChecked)
                                  onChecked();
                          });
}

void LoginLayer::getActualVersion(bool success, const Json& reply) {
    Online::i_IsLastVersion = success && reply.isObject() ? reply.integer("ver") : Online::VERSION_CHECK_FAILED;
}

void LoginLayer::onFacebookGetFriends(const Json& reply) {
    const Json::Elements& friends = reply["data"].elements();
    for (int i = 0; i < std::ssize(friends) && i < Online::MAX_FRIENDS; ++i) {
        Online::FBFriends[i] = friends[i].text("id");
        Online::FBNumFriends = i + 1;
    }
    closeAfterLogin();
}

void LoginLayer::updateProfile(bool showIndicator) {
    if (!BackendSDKUser::isLoggedIn() || !Online::isConectedBackend)
        return hideLoadingAlert();

    if (showIndicator)
        showLoadingAlert();
    keepChanges();
    searchProfile(/*createIfMissing=*/false, [](const Json& stored) { mergeStoredProfile(stored, /*save=*/true); });
}

void LoginLayer::refreshProfile() {
    if (BackendSDKUser::isLoggedIn() && Online::isConectedBackend)
        searchProfile(/*createIfMissing=*/false,
                      [](const Json& stored) { mergeStoredProfile(stored, /*save=*/false); });
}

void LoginLayer::getFavorites(std::string_view fav) {
    const std::vector<std::string> ids = parseFavourites(fav, Online::MAX_FRIENDS);
    Online::FavoritesFriends = {};
    std::ranges::copy(ids, Online::FavoritesFriends.begin());
    Online::FavoritesNumFriends = static_cast<int>(ids.size());
}

void LoginLayer::addFavorites(const std::string& accountId) {
    if (Online::FavoritesNumFriends >= Online::MAX_FRIENDS - 1)
        return;
    Online::FavoritesFriends[Online::FavoritesNumFriends++] = accountId;
    sendToProfile(UserProfileDocument::addFavouriteJson(Online::idActualProfile, accountId), onEndUpdateFavorites);
}

void LoginLayer::removeFavorites(const std::string& accountId) {
    sendToProfile(UserProfileDocument::removeFavouriteJson(Online::idActualProfile, accountId), onEndUpdateFavorites);
    std::replace(Online::FavoritesFriends.begin(), Online::FavoritesFriends.begin() + Online::FavoritesNumFriends,
                 std::string(accountId), std::string());
}
