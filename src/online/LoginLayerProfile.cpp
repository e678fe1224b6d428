// The account's profile document: loading it, saving it, and the favourites and friends that come with it.

#include "online/LoginLayer.h"

#include "backend/BackendSDKData.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKScript.h"
#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "core/Wallet.h"
#include "online/Documents.h"
#include "online/Queries.h"
#include "online/UnsavedProfile.h"

#include <algorithm>

namespace {

using Online = DataOnlineCache;

UserProfileDocument currentProfile() {
    UserProfileDocument profile{.userid = Online::idOnlineBackend,
                                .win = Online::iOnlineWin,
                                .lose = Online::iOnlineLose,
                                .character = static_cast<int>(Online::characterSkin),
                                .powerUps = Online::iOnlinePuQuant,
                                .coins = Online::iCoins,
                                .score = Online::iScore,
                                .id = Online::idActualProfile};
    std::ranges::transform(UNLOCKS, profile.purchases.begin(), [](const Unlock& unlock) { return *unlock.owned; });
    return profile;
}

void adoptProfile(const UserProfileDocument& profile) {
    const bool knownCharacter = profile.character >= 0 && profile.character < CHARACTER_COUNT;
    Online::iOnlineWin = profile.win;
    Online::iOnlineLose = profile.lose;
    Online::characterSkin = knownCharacter ? static_cast<CHARACTER>(profile.character) : CHARACTER::SPACEMAN;
    Online::iOnlinePuQuant = profile.powerUps;
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        *UNLOCKS[i].owned = profile.purchases[i];
    Online::iScore = profile.score;
    Online::idActualProfile = profile.id;
    Online::isConectedBackend = true;
    Wallet::onProfileLoaded(profile.coins);
}

void sendToProfile(const Json& document, BackendCallback::Document callback = {}) {
    BackendSDKData::update(Collection::PROFILES, document, /*sendAsPost=*/true, std::move(callback));
}

void onEndUpdateProfile(const Json& sent, const Callback& confirmCoins, bool success, const Json&) {
    if (success) {
        confirmCoins();
        UnsavedProfile::confirm(sent);
    }
    hideLoadingAlert();
}

} // namespace

void LoginLayer::getDataProfile(bool showIndicator) {
    if (showIndicator)
        showLoadingAlert();
    searchProfile(/*createIfMissing=*/true);
}

void LoginLayer::searchProfile(bool createIfMissing) {
    const auto onReply = [createIfMissing, account = Online::idOnlineBackend](bool success, const Json& found) {
        const bool usable = success && found.isArray() && account == Online::idOnlineBackend;
        if (usable && found.size() == 0 && createIfMissing) {
            const UserProfileDocument profile{.userid = account, .character = static_cast<int>(Online::characterSkin)};
            return BackendSDKData::create(Collection::PROFILES, profile.toCreateJson(), onEndCreateProfile);
        }
        if (usable && found.size() > 0)
            onEndGetProfile(found.elements().front());
        hideLoadingAlert();
    };
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(Online::idOnlineBackend), onReply);
}

void LoginLayer::onEndCreateProfile(bool success, const Json&) {
    if (success)
        searchProfile(/*createIfMissing=*/false);
    hideLoadingAlert();
}

void LoginLayer::onEndGetProfile(const Json& document) {
    const UserProfileDocument profile = UserProfileDocument::fromJson(document);
    const std::optional<UserProfileDocument> unsaved = UnsavedProfile::newerThan(profile);
    if (!unsaved || !Online::isConectedBackend) // Otherwise memory holds the latest values already.
        adoptProfile(unsaved.value_or(profile));
    // Coins that were won while logged out would be gone with the next load.
    if (unsaved || Online::iCoins != profile.coins)
        updateProfile(false);

    checkVersion();
    getFavorites(profile.fav);
    if (Online::bLoginFacebook)
        BackendSDKFacebook::sharedFacebook().requestWithGraphPath("/me/friends", {{"limit", "1000"}}, "GET",
                                                                  onFacebookGetFriends);
    else
        closeAfterLogin();
}

void LoginLayer::checkVersion(Callback onChecked) {
    BackendSDKScript::run("getactualversion", Json::object().set("version", Online::versionString),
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
    const Json document = currentProfile().toUpdateJson();
    UnsavedProfile::keep(document);
    sendToProfile(document, std::bind_front(onEndUpdateProfile, document, Wallet::onProfileSent()));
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
