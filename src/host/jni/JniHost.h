/*
 * Hands what the game asks of its host on to Java. The overrides with a body pass their arguments
 * unchanged to one bridge function each; the OpenUDID and Facebook calls are declared here and
 * defined out of line. The class has no data members, so nothing about a session or a request is
 * remembered in it.
 */
#pragma once

#include "host/Host.h"
#include "host/jni/HostBridge.h"

/// The host of the native library: static methods of the application's Java classes.
class JniHost final : public Host {
public:
    void alertLoading() override { alertLoadingJNI(); }
    void cancelAlertLoading() override { cancelAlertLoadingJNI(); }
    void showVideo() override { showVideoJNI(); }
    bool isOnline() override { return isOnlineJNI(); }
    void buyShop(const std::string& productKey) override { buyShopJNI(productKey); }
    void OpenUrl(const std::string& url) override { openURLJNI(url); }

    void initOpenUDID() override;
    std::string getOpenUDID() override;

    void facebookInit(const std::string& appId, const std::string& urlSuffix) override;
    void facebookOpenSession(const Texts& permissions, const std::string& type) override;
    void facebookReauthorizeSession(const Texts& permissions, const std::string& type) override;
    void facebookCloseSession() override;
    void facebookRequest(const std::string& graphPath, const Parameters& parameters, const std::string& method,
                         const std::string& callbackName) override;
    void facebookDialog(const std::string& name, const Parameters& parameters,
                        const std::string& callbackName) override;
    // An empty optional differs from an empty string, so test it before using the token.
    std::optional<std::string> facebookAccessToken() override;
};
