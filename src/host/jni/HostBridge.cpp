/*
 * Forwards each service to a static method of the Java activity, looked up by name and signature
 * at every call.
 */
#include "host/jni/HostBridge.h"

#include "host/jni/Jni.h"

namespace {

// FindClass wants slashes between the packages, not dots.
constexpr const char* activity = "com/marrowfen/quadrello/Quadrello";

} // namespace

void alertLoadingJNI() {
    jni::Method(activity, "alertLoading", "()V").call();
}

void cancelAlertLoadingJNI() {
    jni::Method(activity, "cancelAlertLoading", "()V").call();
}

void showVideoJNI() {
    jni::Method(activity, "showVideo", "()V").call();
}

bool isOnlineJNI() {
    // "()Z" is JNI's signature for no arguments and a boolean result.
    return jni::Method(activity, "isOnline", "()Z").callBoolean();
}

void buyShopJNI(const std::string& productKey) {
    jni::Method(activity, "buyShop", "(Ljava/lang/String;)V").call(productKey);
}

void openURLJNI(const std::string& url) {
    jni::Method(activity, "openURL", "(Ljava/lang/String;)V").call(url);
}
