#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

/// The services of the program that the game runs inside. Called on the main thread only.
class Host {
public:
    using Texts = std::vector<std::string>;
    using Parameters = std::map<std::string, std::string>;

    virtual ~Host() = default;

    /// Shows and removes the modal loading indicator. Calls are not counted, and a stray cancel is harmless.
    virtual void alertLoading() = 0;
    virtual void cancelAlertLoading() = 0;
    /// Plays a rewarded video; the host reports back once it has been watched.
    virtual void showVideo() = 0;
    virtual bool isOnline() = 0;
    /// Starts a purchase; the host reports back if it succeeds.
    virtual void buyShop(const std::string& productKey) = 0;
    virtual void OpenUrl(const std::string& url) = 0;

    /// The device identifier: prepared once at start-up, and empty when the host has none.
    virtual void initOpenUDID() {}
    virtual std::string getOpenUDID() { return {}; }

    /// Facebook, which a host may leave out. Every result comes back through BackendSDKFacebook::onStatus: that of
    /// a session under a name such as "OPEN_SESSION_SUCCESS", that of a request or dialog under its callback name.
    virtual void facebookInit(const std::string& /*appId*/, const std::string& /*urlSuffix*/) {}
    virtual void facebookOpenSession(const Texts& /*permissions*/, const std::string& /*type*/) {}
    virtual void facebookReauthorizeSession(const Texts& /*permissions*/, const std::string& /*type*/) {}
    virtual void facebookCloseSession() {}
    virtual void facebookRequest(const std::string& /*graphPath*/, const Parameters&, const std::string& /*method*/,
                                 const std::string& /*callbackName*/) {}
    virtual void facebookDialog(const std::string& /*name*/, const Parameters&, const std::string& /*callbackName*/) {}
    virtual std::optional<std::string> facebookAccessToken() { return std::nullopt; }
};

/// The installed host or, while there is none, one that is offline and does nothing.
Host& host();

/// Installs a host, which the caller keeps alive; null removes it.
void setHost(Host* host);
