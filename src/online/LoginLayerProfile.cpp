// The login's steps over the account's profile, and the favourites and friends that come with it.

#include "online/LoginLayer.h"

#include "backend/BackendSDKData.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKScript.h"
#include "online/AccountProfile.h"
#include "online/Queries.h"

#include <algorithm>

namespace {

using Online = DataOnlineCache;

void sendToProfile(const Json& document, BackendCallback::Document callback) {
    BackendSDKData::update(Collection::PROFILES, document, /*sendAsPost=*/true, std::move(callback));
}

} // namespace

void LoginLayer::getDataProfile(bool showIndicator) {
    if (showIndicator)
        showLoadingAlert();
    AccountProfile::read(onEndGetProfile, onEndCreateProfile);
}

void LoginLayer::onEndCreateProfile(bool success, const Json&) {
    if (success)
        AccountProfile::read(onEndGetProfile);
    hideLoadingAlert();
}

void LoginLayer::onEndGetProfile(const Json& document) {
    AccountProfile::adopt(document, onEndUpdateProfile);
    checkVersion();
    getFavorites(UserProfileDocument::fromJson(document).fav);
    if (Online::bLoginFacebook)
        BackendSDKFacebook::sharedFacebook().requestWithGraphPath("/me/friends", {{"limit", "1000"}}, "GET",
                                                                  onFacebookGetFriends);
    else
        closeAfterLogin();
    hideLoadingAlert();
}

void LoginLayer::updateProfile(bool showIndicator) {
    if (showIndicator)
        showLoadingAlert();
    AccountProfile::save(onEndUpdateProfile);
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
