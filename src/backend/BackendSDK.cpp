#include "backend/BackendSDK.h"

#include "backend/BackendSDKDevice.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKPush.h"
#include "backend/BackendSDKUser.h"
#include "backend/BackendUtil.h"

#include <utility>

namespace {

struct Settings {
    std::string apiKey;
    std::string apiSecret;
    std::string apiServerUrl;
    std::string apiVersion;
} settings;

} // namespace

void BackendSDK::initializeWithOptions(std::string apiKey, std::string apiSecret, std::string apiServerUrl,
                                       std::string apiVersion, const TOptions* options) {
    settings = {std::move(apiKey), std::move(apiSecret), std::move(apiServerUrl), std::move(apiVersion)};
    BackendUtil::initOpenUDID();
    if (options && options->pushEnabled)
        BackendSDKUser::setLoginCallback(BackendSDKDevice::onLoginSuccess);
    else
        BackendSDKDevice::registerDevice(TDeviceProfile());
}

void BackendSDK::initialize(std::string apiKey, std::string apiSecret, std::string apiServerUrl,
                            std::string apiVersion) {
    initializeWithOptions(std::move(apiKey), std::move(apiSecret), std::move(apiServerUrl), std::move(apiVersion),
                          nullptr);
}

void BackendSDK::shutDown() {
    settings = {};
    BackendSDKUser::reset();
    BackendSDKDevice::reset();
    BackendSDKPush::reset();
    BackendSDKFacebook::sharedFacebook() = {};
}

const std::string& BackendSDK::getApiKey() {
    return settings.apiKey;
}

const std::string& BackendSDK::getSecret() {
    return settings.apiSecret;
}

const std::string& BackendSDK::getApiServerUrl() {
    return settings.apiServerUrl;
}

const std::string& BackendSDK::getApiVersion() {
    return settings.apiVersion;
}
