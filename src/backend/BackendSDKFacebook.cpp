#include "backend/BackendSDKFacebook.h"

#include "backend/BackendRequest.h"
#include "backend/Encoding.h"
#include "backend/Replies.h"
#include "engine/Log.h"

#include <fmt/core.h>

#include <utility>

namespace {

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != text.npos;
}

/// A message may quote an access token: Graph results carry it in their paging links.
std::string withoutTokens(std::string message) {
    constexpr std::string_view parameter = "access_token=";
    for (auto at = message.find(parameter); at != message.npos; at = message.find(parameter, at)) {
        at += parameter.size();
        message.replace(at, message.find_first_of("&\"\\ ", at) - at, "***");
    }
    return blankedOut(std::move(message), BackendSDKFacebook::getAccessToken().value_or(""));
}

} // namespace

BackendSDKFacebook& BackendSDKFacebook::sharedFacebook() {
    static BackendSDKFacebook facebook;
    return facebook;
}

void BackendSDKFacebook::init(const std::string& appId, const std::string& urlSuffix) {
    host().facebookInit(appId, urlSuffix);
}

void BackendSDKFacebook::openSessionWithReadPermissions(const Permissions& permissions, SessionCallback callback,
                                                        bool allowLoginUi) {
    openSessionWithPermissionsOfType(permissions, "read", std::move(callback), allowLoginUi);
}

void BackendSDKFacebook::openSessionWithPermissions(const Permissions& permissions, SessionCallback callback) {
    openSessionWithPermissionsOfType(permissions, "readAndPublish", std::move(callback));
}

void BackendSDKFacebook::openSessionWithPermissionsOfType(const Permissions& permissions, const std::string& type,
                                                          SessionCallback callback, bool) {
    openSessionCallback = std::move(callback);
    host().facebookOpenSession(permissions, type);
}

void BackendSDKFacebook::reauthorizeSessionWithReadPermissions(const Permissions& permissions,
                                                               SessionCallback callback) {
    reauthorizeSessionWithPermissionsOfType(permissions, "read", std::move(callback));
}

void BackendSDKFacebook::reauthorizeSessionWithPublishPermissions(const Permissions& permissions,
                                                                  SessionCallback callback) {
    reauthorizeSessionWithPermissionsOfType(permissions, "publish", std::move(callback));
}

void BackendSDKFacebook::reauthorizeSessionWithPermissionsOfType(const Permissions& permissions,
                                                                 const std::string& type, SessionCallback callback) {
    reauthorizeCallback = std::move(callback);
    host().facebookReauthorizeSession(permissions, type);
}

void BackendSDKFacebook::closeSessionAndClearTokenInformation() {
    host().facebookCloseSession();
}

std::optional<std::string> BackendSDKFacebook::getAccessToken() {
    return host().facebookAccessToken();
}

void BackendSDKFacebook::requestWithGraphPath(const std::string& path, const Parameters& parameters,
                                              const std::string& httpMethod, ResultCallback callback) {
    host().facebookRequest(path, parameters, httpMethod, getNewCallbackName(std::move(callback)));
}

void BackendSDKFacebook::dialog(const std::string& name, const Parameters& parameters, ResultCallback callback) {
    host().facebookDialog(name, parameters, getNewCallbackName(std::move(callback)));
}

std::string BackendSDKFacebook::getNewCallbackName(ResultCallback callback) {
    const std::string date = BackendRequest::getCurrentDate();
    std::string name = date;
    for (int copy = 2; resultCallbacks.contains(name); ++copy)
        name = fmt::format("{} #{}", date, copy);
    resultCallbacks.emplace(name, BackendSDKFacebookRequestWithGraphPathResponseCallback(std::move(callback)));
    return name;
}

void BackendSDKFacebook::onStatus(const std::string& name, const std::string& message) {
    const std::string loggable = withoutTokens(message);
    engine::log(fmt::format("Facebook event received with name: {} and message: {}", name, loggable));
    if (contains(name, "SESSION"))
        onSessionEvent(name, message);
    else if (name == "LOGGING")
        engine::log(loggable);
    else
        onResult(name, message);
}

// Here and below, a callback is taken out before it runs, as it may well make the next call.
void BackendSDKFacebook::onSessionEvent(const std::string& name, const std::string& message) {
    SessionCallback callback;
    if (contains(name, "OPEN"))
        callback.swap(openSessionCallback);
    else if (contains(name, "REAUTHORIZE"))
        callback.swap(reauthorizeCallback);
    replies::report(callback, contains(name, "SUCCESS"), contains(name, "CANCEL"),
                    contains(name, "ERROR") ? message : std::string());
}

void BackendSDKFacebook::onResult(const std::string& name, const std::string& message) {
    const auto entry = resultCallbacks.extract(name);
    if (!entry)
        return;
    engine::log("A invocar al callback");
    Json result = Json::parse(message);
    if (const auto token = getAccessToken(); token && result.isObject())
        result.set("accessToken", *token);
    replies::report(entry.mapped().getMethod(), result);
}
