#include "backend/BackendSDKDevice.h"

#include "backend/BackendSDKUser.h"
#include "backend/BackendUtil.h"
#include "backend/Encoding.h"
#include "backend/Replies.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <optional>
#include <utility>

namespace {

constexpr std::string_view registrationIdKey = "registration_id";

std::optional<TDeviceProfile> current;

TDeviceProfile& currentOrNew() {
    return current ? *current : current.emplace();
}

void registerToAccount(bool ok, const TUserProfile* account) {
    if (!ok)
        return;
    TDeviceProfile& device = currentOrNew();
    engine::log("device: " + device.deviceId);
    device.uid = account->id();
    engine::log("uid: " + device.uid);
    BackendSDKDevice::registerDevice(device);
}

} // namespace

TDeviceProfile::TDeviceProfile()
    : deviceId(BackendUtil::getOpenUDID()), deviceToken(engine::store().getString(registrationIdKey)),
      language(BackendUtil::getLanguage()), country(BackendUtil::getCountry()), timezone(BackendUtil::getTimezone()) {}

std::string TDeviceProfile::toJson() const {
    Json json = Json::object();
    const auto add = [&json](std::string_view key, const std::string& text) {
        if (!text.empty())
            json.set(key, text);
    };
    add("deviceId", deviceId);
    add("deviceToken", deviceToken);
    add("uid", uid);
    add("deviceType", deviceType);
    add("language", language);
    add("country", country);
    return json.dump();
}

void BackendSDKDevice::registerDevice(TDeviceProfile profile, BackendCallback::Done callback) {
    const BackendSDKDeviceRequestCallbacks handler{.done = std::move(callback)};
    const auto forgetIfRefused = [handler](bool ok) {
        if (!ok)
            current.reset();
        replies::report(handler.done, ok);
    };
    // The reply may repeat the push registration id, which the log never shows.
    const auto logBlanked = [token = profile.deviceToken](const engine::HttpReply& reply) {
        replies::log(reply.status, blankedOut(reply.body, token));
    };
    BackendRequest{.path = "/device/register", .body = profile.toJson()}.post(
        [logBlanked, onReply = replies::status(forgetIfRefused)](const engine::HttpReply& reply) {
            logBlanked(reply);
            onReply(reply);
        });
    current = std::move(profile);
}

const TDeviceProfile* BackendSDKDevice::getDeviceProfile() {
    return current ? &*current : nullptr;
}

void BackendSDKDevice::storeRegistrationId(std::string_view id) {
    engine::log("REgistration id");
    engine::store().setString(registrationIdKey, id);
    engine::store().flush();
    if (current)
        current->deviceToken = id;
}

void BackendSDKDevice::onLoginSuccess() {
    currentOrNew();
    if (!BackendSDKUser::getMe())
        BackendSDKUser::getMe(registerToAccount);
}

void BackendSDKDevice::reset() {
    current.reset();
}
