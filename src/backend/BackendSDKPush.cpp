#include "backend/BackendSDKPush.h"

#include "backend/BackendSDKDevice.h"
#include "engine/Log.h"

#include <utility>

namespace {

BackendSDKPushListener* pushListener = nullptr;

} // namespace

void BackendSDKPush::registerDeviceToken(std::string token) {
    const TDeviceProfile* current = BackendSDKDevice::getDeviceProfile();
    TDeviceProfile device = current ? *current : TDeviceProfile();
    device.deviceToken = std::move(token);
    BackendSDKDevice::registerDevice(std::move(device));
}

void BackendSDKPush::setDidReceiveRemoteNotificationCallback(BackendSDKPushListener* listener) {
    pushListener = listener;
    engine::log("Registered push callback");
}

void BackendSDKPush::didReceiveRemoteNotification(const PushPayload& payload) {
    if (pushListener)
        pushListener->didReceiveRemoteNotification(payload);
}

void BackendSDKPush::reset() {
    pushListener = nullptr;
}
