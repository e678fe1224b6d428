#pragma once

#include "backend/Json.h"
#include "host/Host.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

/// A caller of a Graph request or a dialog, waiting for its result under the callback name that the bridge made.
class BackendSDKFacebookRequestWithGraphPathResponseCallback {
public:
    /// The host's message, null when that is not JSON. An object also gets the current "accessToken".
    using Method = std::function<void(const Json& result)>;

    /// The method carries the object that it reaches, so nothing needs the target: it is only what `getTarget`
    /// gives back. The game passes none.
    explicit BackendSDKFacebookRequestWithGraphPathResponseCallback(Method method, const void* target = nullptr)
        : method(std::move(method)), target(target) {}

    const void* getTarget() const { return target; }
    const Method& getMethod() const { return method; }

private:
    Method method;
    const void* target;
};

/// Facebook, reached through the host: calls go out, and each result comes back through onStatus to whoever waits.
class BackendSDKFacebook {
public:
    using Permissions = Host::Texts;
    using Parameters = Host::Parameters;
    /// The error is empty unless the host reported one.
    using SessionCallback = std::function<void(bool success, bool cancelled, const std::string& error)>;
    using ResultCallback = BackendSDKFacebookRequestWithGraphPathResponseCallback::Method;

    static BackendSDKFacebook& sharedFacebook();

    void init(const std::string& appId, const std::string& urlSuffix);

    /// A second call before the host answers replaces the first one's callback.
    void openSessionWithReadPermissions(const Permissions& permissions, SessionCallback callback,
                                        bool allowLoginUi = true);
    void openSessionWithPermissions(const Permissions& permissions, SessionCallback callback);
    void openSessionWithPermissionsOfType(const Permissions& permissions, const std::string& type,
                                          SessionCallback callback, bool allowLoginUi = true);

    void reauthorizeSessionWithReadPermissions(const Permissions& permissions, SessionCallback callback);
    void reauthorizeSessionWithPublishPermissions(const Permissions& permissions, SessionCallback callback);
    void reauthorizeSessionWithPermissionsOfType(const Permissions& permissions, const std::string& type,
                                                 SessionCallback callback);

    void closeSessionAndClearTokenInformation();
    static std::optional<std::string> getAccessToken();

    /// The host keeps the session and handles its URLs itself.
    bool isSessionOpen() const { return true; }
    void handleOpenUrl(const std::string&) {}

    void requestWithGraphPath(const std::string& path, const Parameters& parameters, const std::string& httpMethod,
                              ResultCallback callback);
    void dialog(const std::string& name, const Parameters& parameters, ResultCallback callback);

    /// Registers a callback, and returns the event name under which the host is to answer it.
    std::string getNewCallbackName(ResultCallback callback);

    /// An event from the host.
    void onStatus(const std::string& name, const std::string& message);

private:
    void onSessionEvent(const std::string& name, const std::string& message);
    void onResult(const std::string& name, const std::string& message);

    SessionCallback openSessionCallback;
    SessionCallback reauthorizeCallback;
    std::map<std::string, BackendSDKFacebookRequestWithGraphPathResponseCallback> resultCallbacks;
};
