#include "backend/BackendSDKUser.h"

#include "backend/BackendUtil.h"
#include "backend/Encoding.h"
#include "backend/Replies.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <fmt/core.h>

#include <optional>
#include <utility>

using replies::logged;
using replies::report;

namespace {

using Callbacks = BackendSDKUserRequestCallbacks;

constexpr std::string_view storedTokenKey = "backend_session_token";

struct Session {
    std::string token;
    std::optional<TUserProfile> account;
    std::function<void()> loginCallback;
} session;

void keepToken(std::string token) {
    session.token = std::move(token);
    engine::store().setString(storedTokenKey, session.token);
    engine::store().flush();
}

std::string bodyWith(std::string_view key, std::string_view text) {
    return Json::object().set(key, text).dump();
}

std::string emailCredentials(std::string_view email, std::string_view password) {
    return fmt::format("email|{}|{}", email, password);
}

/// A token that can't travel in a header would fail every later request, so it fails the login instead.
bool isUsableToken(std::string_view token) {
    using namespace std::string_view_literals;
    return !token.empty() && token.find_first_of("\r\n\0"sv) == token.npos;
}

void login(std::string_view credentials, BackendCallback::Done callback) {
    const auto openSession = replies::object([callback = std::move(callback)](bool, const Json& reply) {
        const std::string token = reply.text("session_token");
        if (!isUsableToken(token))
            return report(callback, false);
        keepToken(token);
        report(session.loginCallback);
        report(callback, true);
    });
    const std::string encoded = BackendSDKUser::base64_encode(credentials);
    BackendRequest{.path = "/account/login", .body = bodyWith("Authorization", encoded), .authorization = encoded}.post(
        [openSession](const engine::HttpReply& reply) {
            replies::log(reply.status, ""); // The body holds the token.
            openSession(reply);
        });
}

BackendRequest withToken(std::string path, std::string body = {}) {
    return {.path = std::move(path), .body = std::move(body), .sessionToken = session.token};
}

} // namespace

void BackendSDKUser::loginUserWithEmail(std::string_view email, std::string_view password, Done callback) {
    if (email.empty() || password.empty())
        return engine::log("Invalid email credentials");
    login(emailCredentials(email, password), std::move(callback));
}

void BackendSDKUser::loginUserWithFacebook(std::string_view userId, std::string_view accessToken, Done callback) {
    if (userId.empty() || accessToken.empty())
        return engine::log("Invalid facebook credentials");
    login(fmt::format("facebook|{}|{}", userId, accessToken), std::move(callback));
}

void BackendSDKUser::loginUserWithTwitter(std::string_view userId, std::string_view token, std::string_view secret,
                                          Done callback) {
    if (userId.empty() || token.empty())
        return engine::log("Invalid twitter credentials");
    login(fmt::format("twitter|{}|{}|{}", userId, token, secret), std::move(callback));
}

void BackendSDKUser::loginUserWithGameCenterId(std::string_view id, Done callback) {
    if (!id.empty())
        login(fmt::format("gamecenter|{}", id), std::move(callback));
}

void BackendSDKUser::loginUserWithOpenUDID(Done callback) {
    const std::string device = BackendUtil::getOpenUDID();
    if (device.empty())
        return engine::log("Couldn' resolve OpenUDID for device");
    login("silent|" + device, std::move(callback));
}

void BackendSDKUser::loginUserWithSessionToken(Done callback) {
    login("session_token|" + engine::store().getString(storedTokenKey), std::move(callback));
}

void BackendSDKUser::logoutUser(Done callback) {
    if (session.token.empty())
        return engine::log("You are not logged in");
    const auto closeSession = [callback = std::move(callback)](bool ok) {
        if (ok) {
            keepToken("");
            session.account.reset();
        }
        report(callback, ok);
    };
    withToken("/account/logout", bodyWith("X-Backend-SessionToken", session.token))
        .post(logged(replies::status(closeSession)));
}

void BackendSDKUser::setLoginCallback(std::function<void()> callback) {
    session.loginCallback = std::move(callback);
}

bool BackendSDKUser::isLoggedIn() {
    return session.account.has_value();
}

const std::string& BackendSDKUser::getSessionToken() {
    return session.token;
}

void BackendSDKUser::createUser(const TUser& user, Done callback) {
    const Callbacks handler{.done = std::move(callback)};
    BackendRequest{.path = "/account/create", .body = user.toJson()}.post(logged(replies::status(handler.done)));
}

void BackendSDKUser::getMe(Profile callback) {
    if (session.token.empty())
        return engine::log("Unable to getMe, first login to the backend");
    const auto keepAccount = [callback = std::move(callback)](bool ok, const TUserProfile* account) {
        if (ok)
            session.account = *account;
        report(callback, ok, ok ? getMe() : nullptr);
    };
    withToken("/account/me").get(logged(replies::profile(keepAccount)));
}

const TUserProfile* BackendSDKUser::getMe() {
    return session.account ? &*session.account : nullptr;
}

void BackendSDKUser::getUser(std::string_view accountId, Profile callback) {
    const Callbacks handler{.profile = std::move(callback)};
    if (accountId.empty())
        return engine::log("Missing userId, unable to request user to server");
    withToken("/account/retrieve", bodyWith("_id", accountId)).post(logged(replies::profile(handler.profile)));
}

void BackendSDKUser::updateUser(const Json& profile, bool sendAsPut, Profile callback) {
    const Callbacks handler{.profile = std::move(callback)};
    const BackendRequest request = withToken("/account/update", profile.dump());
    const auto onReply = logged(replies::profile(handler.profile));
    sendAsPut ? request.put(onReply) : request.post(onReply);
}

void BackendSDKUser::linkUser(const TCredentials& credentials, Profile callback) {
    const Callbacks handler{.profile = std::move(callback)};
    withToken("/account/link", credentials.document.dump()).post(logged(replies::profile(handler.profile)));
}

void BackendSDKUser::search(std::string_view query, int limit, std::string_view sort, int skip, Document callback) {
    const Callbacks handler{.document = std::move(callback)};
    BackendRequest request = withToken("/account/search");
    request.query = searchQueryText(query, limit, sort, skip);
    request.get(logged(replies::array(handler.document)));
}

void BackendSDKUser::search(std::string_view query, int limit, std::string_view sort, Document callback) {
    search(query, limit, sort, 0, std::move(callback));
}

void BackendSDKUser::search(std::string_view query, int limit, Document callback) {
    search(query, limit, "", std::move(callback));
}

void BackendSDKUser::count(std::string_view query, Count callback) {
    const Callbacks handler{.count = std::move(callback)};
    BackendRequest request = withToken("/account/count");
    request.query = searchQueryText(query);
    request.get(logged(replies::count(handler.count)));
}

void BackendSDKUser::resetPassword(std::string_view email, Done callback) {
    const Callbacks handler{.done = std::move(callback)};
    if (email.empty())
        return;
    const BackendRequest request{.path = "/account/password/reset", .body = bodyWith("email", email)};
    request.post(logged(replies::status(handler.done)));
}

void BackendSDKUser::restorePassword(std::string_view resetToken, std::string_view newPassword, Done callback) {
    const Callbacks handler{.done = std::move(callback)};
    if (resetToken.empty() || newPassword.empty())
        return engine::log("Couldn't restorePassword, missing token or newPassword");
    BackendRequest request = withToken("/account/password/restore/", bodyWith("password", newPassword));
    request.secretPathEnd = percentEncoded(resetToken);
    request.post(logged(replies::status(handler.done)));
}

void BackendSDKUser::changePassword(std::string_view email, std::string_view password, std::string_view newPassword,
                                    Done callback) {
    const Callbacks handler{.done = std::move(callback)};
    if (email.empty() || password.empty() || newPassword.empty())
        return engine::log("Unable to perform change password, new credentials are incomplete");
    const BackendRequest request{.path = "/account/password/change",
                                 .body = bodyWith("password", newPassword),
                                 .authorization = base64_encode(emailCredentials(email, password))};
    request.post(logged(replies::status(handler.done)));
}

std::string BackendSDKUser::base64_encode(std::string_view bytes) {
    return base64(bytes);
}

void BackendSDKUser::reset() {
    session = {};
}
