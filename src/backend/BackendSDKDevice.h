#pragma once

#include "backend/BackendCallback.h"

#include <string>
#include <string_view>

/// What the backend needs in order to push to this device.
struct TDeviceProfile {
    /// Describes this device, with no account.
    TDeviceProfile();

    /// Leaves out the empty texts and the time zone.
    std::string toJson() const;

    std::string deviceId;
    std::string deviceToken;
    std::string uid;
    std::string deviceType = "android";
    std::string language;
    std::string country;
    int timezone;
};

/// The device's registration with the backend.
class BackendSDKDevice {
public:
    /// The profile becomes the current one, and is forgotten if the backend refuses it.
    static void registerDevice(TDeviceProfile profile, BackendCallback::Done callback = {});
    /// The current profile, or null.
    static const TDeviceProfile* getDeviceProfile();

    /// Keeps the host's push registration id for the next registration.
    static void storeRegistrationId(std::string_view id);

    /// Registers the device to the account that has just logged in.
    static void onLoginSuccess();

private:
    friend class BackendSDK;
    static void reset();
};
