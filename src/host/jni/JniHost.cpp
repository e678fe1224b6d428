#include "host/jni/JniHost.h"

#include "engine/Log.h"
#include "host/jni/Jni.h"

using jni::Method;

namespace {

constexpr const char* utilities = "com/marrowfen/backend/sdk/SdkUtilBridge";
constexpr const char* facebook = "com/marrowfen/backend/sdk/social/BackendSDKFacebook";
constexpr const char* sessionSignature = "([Ljava/lang/String;Ljava/lang/String;)V";

} // namespace

void JniHost::initOpenUDID() {
    Method(utilities, "initOpenUDID", "()V").call();
}

std::string JniHost::getOpenUDID() {
    return Method(utilities, "getOpenUDID", "()Ljava/lang/String;").callText().value_or("");
}

void JniHost::facebookInit(const std::string& appId, const std::string& urlSuffix) {
    Method(facebook, "init", "(Ljava/lang/String;Ljava/lang/String;)V").call(appId, urlSuffix);
}

void JniHost::facebookOpenSession(const Texts& permissions, const std::string& type) {
    Method open(facebook, "openSessionWithPermissions", sessionSignature);
    if (!open)
        return engine::log("Open Session Not Doing anything");
    engine::log("Processing Open Session");
    if (open.call(permissions, type))
        engine::log("Open Session Working");
}

void JniHost::facebookReauthorizeSession(const Texts& permissions, const std::string& type) {
    Method(facebook, "reauthorizeSessionWithPermissions", sessionSignature).call(permissions, type);
}

void JniHost::facebookCloseSession() {
    Method(facebook, "closeSessionAndClearTokenInformation", "()V").call();
}

void JniHost::facebookRequest(const std::string& graphPath, const Parameters& parameters, const std::string& method,
                              const std::string& callbackName) {
    Method(facebook, "requestWithGraphPath",
           "(Ljava/lang/String;Landroid/os/Bundle;Ljava/lang/String;Ljava/lang/String;)V")
        .call(graphPath, parameters, method, callbackName);
}

void JniHost::facebookDialog(const std::string& name, const Parameters& parameters, const std::string& callbackName) {
    Method(facebook, "dialog", "(Ljava/lang/String;Landroid/os/Bundle;Ljava/lang/String;)V")
        .call(name, parameters, callbackName);
}

std::optional<std::string> JniHost::facebookAccessToken() {
    return Method(facebook, "getAccessToken", "()Ljava/lang/String;").callText();
}
