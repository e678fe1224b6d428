// The login chain as far as the account: credentials, a new account where they are unknown, and the logout.

#include "online/LoginLayer.h"

#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKUser.h"
#include "core/PlayerData.h"
#include "core/Wallet.h"
#include "online/AccountProfile.h"

namespace {

using Online = DataOnlineCache;

void keepCredentials(std::string mail, std::string password) {
    Online::Online_Mail = std::move(mail);
    Online::Online_Pass = std::move(password);
    PlayerData::saveOnlineSettings();
}

TCredentials credentialsOfType(std::string_view type) {
    return {Json::object().set("type", Json::array().push(type))};
}

std::string facebookToken() {
    return BackendSDKFacebook::getAccessToken().value_or("");
}

/// From here on, what is in memory is not the profile of the session's account.
void disconnectProfile() {
    AccountProfile::keepChanges(); // They wait for this account's next login.
    Wallet::onLogout();
    Online::isConectedBackend = false;
    Online::FBNumFriends = 0;
}

} // namespace

void LoginLayer::login() {
    facebookLogin = false;
    keepCredentials(mailBox->text(), passBox->text());
    if (Online::Online_Mail.empty() || Online::Online_Pass.empty())
        return;

    showLoadingAlert();
    mayCreateAccount = true;
    Online::bLoginFacebook = false;
    BackendSDKUser::loginUserWithEmail(Online::Online_Mail, Online::Online_Pass, onLogin);
}

void LoginLayer::loginFacebook() {
    showLoadingAlert();
    facebookLogin = mayCreateAccount = true;
    openFacebookSession();
}

void LoginLayer::openFacebookSession() {
    BackendSDKFacebook::sharedFacebook().openSessionWithReadPermissions({"read_stream", "read_friendlists"},
                                                                        onFacebookOpenSession);
}

void LoginLayer::onFacebookOpenSession(bool success, bool, const std::string&) {
    if (!success)
        return hideLoadingAlert();
    BackendSDKFacebook::sharedFacebook().requestWithGraphPath("/me", {}, "GET", onFacebookMe);
}

void LoginLayer::onFacebookMe(const Json& reply) {
    const std::string token = facebookToken();
    if (reply.text("id").empty() || token.empty())
        return hideLoadingAlert();

    showLoadingAlert();
    DataCache::fbuid = reply.text("id");
    Online::FBName = reply.text("first_name");
    Online::bLoginFacebook = true;
    BackendSDKUser::loginUserWithFacebook(DataCache::fbuid, token, onLogin);
}

void LoginLayer::onLogin(bool success) {
    if (success) {
        if (DataCache::FINISH_INTRO)
            SoundManager::playFX(FX::BUTTON);
        BackendSDKUser::getMe(onMe);
    } else if (!pLayerThis || !std::exchange(pLayerThis->mayCreateAccount, false)) {
        hideLoadingAlert();
    } else if (pLayerThis->facebookLogin) {
        pLayerThis->createFacebookUser();
    } else {
        pLayerThis->createUser();
    }
}

/// With what the boxes hold now, which is also what the login after the creation sends.
void LoginLayer::createUser() {
    keepCredentials(mailBox->text(), passBox->text());
    if (Online::Online_Mail.empty() || Online::Online_Pass.empty())
        return hideLoadingAlert();
    TCredentials credentials = credentialsOfType("mail");
    credentials.document.set("email", Online::Online_Mail).set("password", Online::Online_Pass);
    sNick = "user" + std::to_string(engine::random().between(1000, 100000));
    requestAccount(std::move(credentials));
}

void LoginLayer::createFacebookUser() {
    keepCredentials("", "");
    TCredentials credentials = credentialsOfType("facebook");
    credentials.document.set("fb_uid", DataCache::fbuid).set("fb_access_token", facebookToken());
    sNick = Online::FBName;
    requestAccount(std::move(credentials));
}

void LoginLayer::requestAccount(TCredentials credentials) {
    const TUser user{Json::object().set("profile", Json::object().set("name", sNick)), std::move(credentials)};
    showLoadingAlert();
    BackendSDKUser::createUser(user,
                               [withFacebook = facebookLogin](bool success) { onCreateUser(success, withFacebook); });
}

void LoginLayer::onCreateUser(bool success, bool withFacebook) {
    if (!success)
        hideLoadingAlert();
    else if (withFacebook)
        openFacebookSession();
    else
        BackendSDKUser::loginUserWithEmail(Online::Online_Mail, Online::Online_Pass, onLogin);
}

void LoginLayer::onMe(bool success, const TUserProfile* account) {
    if (!success)
        return hideLoadingAlert();

    // After a logout that failed, the last account is still connected.
    if (Online::isConectedBackend && account->id() != Online::idOnlineBackend)
        disconnectProfile();
    Online::idOnlineBackend = account->id();
    Online::nick = account->profile().text("name");
    DataCache::getPlayerData()->setAutoLogin(Online::bLoginFacebook ? PlayerData::FACEBOOK_LOGIN
                                                                    : PlayerData::MAIL_LOGIN);
    getDataProfile(false);
}

void LoginLayer::onLogout(bool success) {
    if (success) {
        disconnectProfile();
        Online::idOnlineBackend.clear();
        Online::nick.clear();
    }
    hideLoadingAlert();
}
