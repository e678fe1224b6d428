/*
 * Implements the host on top of static Java methods, each called through a short-lived Method. The
 * Facebook calls that promise an answer check whether the Java side was reached, and if not they
 * send a failure through onStatus, the same way Java's own events arrive. The remaining calls
 * ignore a failure or turn it into an empty result.
 */
#include "host/jni/JniHost.h"

#include "backend/BackendSDKFacebook.h"
#include "engine/Log.h"
#include "host/jni/Jni.h"

using jni::Method;

namespace {

constexpr const char* utilities = "com/marrowfen/backend/sdk/SdkUtilBridge";
constexpr const char* facebook = "com/marrowfen/backend/sdk/social/BackendSDKFacebook";
// A String[] and a String, returning nothing; both session calls share it.
constexpr const char* sessionSignature = "([Ljava/lang/String;Ljava/lang/String;)V";

/// A call that never reached Facebook brings no event, and its caller would wait for ever: fail it in the host's place.
void reportFailure(const std::string& event) {
    // Runs before the Facebook call returns, so a caller has to be ready for the answer before it
    // asks.
    BackendSDKFacebook::sharedFacebook().onStatus(event, "The host can't reach Facebook");
}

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
    engine::log(open ? "Processing Open Session" : "Open Session Not Doing anything");
    // False also when the method was found but threw, so this can fail after the first log line.
    if (open.call(permissions, type))
        engine::log("Open Session Working");
    else
        reportFailure("OPEN_SESSION_ERROR");
}

void JniHost::facebookReauthorizeSession(const Texts& permissions, const std::string& type) {
    if (!Method(facebook, "reauthorizeSessionWithPermissions", sessionSignature).call(permissions, type))
        reportFailure("REAUTHORIZE_SESSION_ERROR");
}

void JniHost::facebookCloseSession() {
    Method(facebook, "closeSessionAndClearTokenInformation", "()V").call();
}

void JniHost::facebookRequest(const std::string& graphPath, const Parameters& parameters, const std::string& method,
                              const std::string& callbackName) {
    Method request(facebook, "requestWithGraphPath",
                   "(Ljava/lang/String;Landroid/os/Bundle;Ljava/lang/String;Ljava/lang/String;)V");
    // The callback name doubles as the event name, which lets the failure find the request it
    // belongs to.
    if (!request.call(graphPath, parameters, method, callbackName))
        reportFailure(callbackName);
}

void JniHost::facebookDialog(const std::string& name, const Parameters& parameters, const std::string& callbackName) {
    Method dialog(facebook, "dialog", "(Ljava/lang/String;Landroid/os/Bundle;Ljava/lang/String;)V");
    if (!dialog.call(name, parameters, callbackName))
        reportFailure(callbackName);
}

std::optional<std::string> JniHost::facebookAccessToken() {
    // No value means that there was no token or no way to ask; unlike getOpenUDID, this keeps it
    // apart from an empty text.
    return Method(facebook, "getAccessToken", "()Ljava/lang/String;").callText();
}
