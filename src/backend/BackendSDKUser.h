#pragma once

#include "backend/Accounts.h"
#include "backend/BackendCallback.h"

#include <string>
#include <string_view>

/// Accounts and the session. An operation whose input is missing sends nothing and never calls back.
class BackendSDKUser {
public:
    using Done = BackendCallback::Done;
    using Document = BackendCallback::Document;
    using Profile = BackendCallback::Profile;
    using Count = BackendCallback::Count;

    static void loginUserWithEmail(std::string_view email, std::string_view password, Done callback);
    static void loginUserWithFacebook(std::string_view userId, std::string_view accessToken, Done callback);
    static void loginUserWithTwitter(std::string_view userId, std::string_view token, std::string_view secret,
                                     Done callback);
    static void loginUserWithGameCenterId(std::string_view id, Done callback);
    static void loginUserWithOpenUDID(Done callback);
    /// With the token that the last login left in the key-value store.
    static void loginUserWithSessionToken(Done callback);
    static void logoutUser(Done callback);

    /// Runs after every successful login, before the caller hears of it.
    static void setLoginCallback(std::function<void()> callback);
    /// Whether the account has been fetched since the last logout.
    static bool isLoggedIn();
    static const std::string& getSessionToken();

    static void createUser(const TUser& user, Done callback);
    /// Fetches the session's account and makes it the current one.
    static void getMe(Profile callback);
    /// The current account, or null.
    static const TUserProfile* getMe();
    static void getUser(std::string_view accountId, Profile callback);
    /// Leaves the current account as it was fetched.
    static void updateUser(const Json& profile, bool sendAsPut, Profile callback);
    static void linkUser(const TCredentials& credentials, Profile callback);

    /// Reports an array of accounts. A limit or skip of 0 and an empty sort are left out.
    static void search(std::string_view query, int limit, std::string_view sort, int skip, Document callback);
    static void search(std::string_view query, int limit, std::string_view sort, Document callback);
    static void search(std::string_view query, int limit, Document callback);
    static void count(std::string_view query, Count callback);

    static void resetPassword(std::string_view email, Done callback);
    static void restorePassword(std::string_view resetToken, std::string_view newPassword, Done callback);
    static void changePassword(std::string_view email, std::string_view password, std::string_view newPassword,
                               Done callback);

    static std::string base64_encode(std::string_view bytes);

private:
    friend class BackendSDK;
    static void reset();
};
