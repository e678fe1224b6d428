#include "backend/BackendSDKDevice.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKPush.h"
#include "engine/Log.h"
#include "host/jni/Entry.h"

using jni::Method;
using jni::toText;

namespace {

PushPayload readPayload(jobject iterator) {
    const auto textOf = [iterator](const char* getter) {
        return Method(iterator, getter, "()Ljava/lang/String;").callText().value_or("");
    };
    PushPayload payload;
    if (!Method(iterator, "startIterator", "()V").call())
        return payload;
    while (Method(iterator, "next", "()Z").callBoolean()) {
        const std::string key = textOf("getCurrentKey");
        payload[key] = textOf("getCurrentValue");
        engine::log("Key: " + key + " Value: " + payload[key]);
    }
    return payload;
}

} // namespace

extern "C" {

JNIEXPORT void Java_com_marrowfen_backend_sdk_SdkUtilBridge_storeRegistrationId(JNIEnv* env, jobject, jstring id) {
    jni::enterWhenStarted(env, [text = toText(env, id)] { BackendSDKDevice::storeRegistrationId(text); });
}

JNIEXPORT void Java_com_marrowfen_backend_sdk_SdkUtilBridge_didReceiveRemoteNotification(JNIEnv* env, jobject,
                                                                                         jobject payload) {
    jni::enter(env, [payload] { BackendSDKPush::didReceiveRemoteNotification(readPayload(payload)); });
}

JNIEXPORT void Java_com_marrowfen_backend_sdk_BackendSDK_registerDeviceToken(JNIEnv* env, jobject, jstring token) {
    jni::enterWhenStarted(env, [text = toText(env, token)] { BackendSDKPush::registerDeviceToken(text); });
}

JNIEXPORT void Java_com_marrowfen_backend_sdk_social_BackendSDKFacebook_onStatus(JNIEnv* env, jobject, jstring name,
                                                                                 jstring message) {
    jni::enter(env, [=] { BackendSDKFacebook::sharedFacebook().onStatus(toText(env, name), toText(env, message)); });
}

} // extern "C"
