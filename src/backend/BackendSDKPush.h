#pragma once

#include <map>
#include <string>

using PushPayload = std::map<std::string, std::string>;

class BackendSDKPushListener {
public:
    virtual void didReceiveRemoteNotification(const PushPayload& payload) = 0;

protected:
    ~BackendSDKPushListener() = default;
};

/// Carries push notifications from the host to their one listener.
class BackendSDKPush {
public:
    /// Registers the device again, with this push token.
    static void registerDeviceToken(std::string token);

    static void setDidReceiveRemoteNotificationCallback(BackendSDKPushListener* listener);
    /// Dropped while there is no listener.
    static void didReceiveRemoteNotification(const PushPayload& payload);

private:
    friend class BackendSDK;
    static void reset();
};
