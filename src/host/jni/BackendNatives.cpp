/*
 * Passes push and Facebook events from Java to the backend classes. What may have to wait for the
 * game's start is turned into C++ text first, because a JNI local reference ends with the native
 * call. The other two functions run their body at once and can read their Java arguments inside
 * it.
 */
#include "backend/BackendSDKDevice.h"
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendSDKPush.h"
#include "engine/Log.h"
#include "host/jni/Entry.h"

using jni::Method;
using jni::toText;

namespace {

/// The host's push payload, walked pair by pair.
class PushPayloadIterator {
public:
    explicit PushPayloadIterator(jobject payload) : payload(payload) {}

    // False when the payload is null, lacks the method or throws, in which case readPayload
    // returns an empty payload.
    bool startIterator() const { return Method(payload, "startIterator", "()V").call(); }
    bool next() const { return Method(payload, "next", "()Z").callBoolean(); }
    std::string getCurrentKey() const { return textOf("getCurrentKey"); }
    std::string getCurrentValue() const { return textOf("getCurrentValue"); }

private:
    std::string textOf(const char* getter) const {
        // A null text and a failed getter both come out as the empty text.
        return Method(payload, getter, "()Ljava/lang/String;").callText().value_or("");
    }

    // Borrowed from the native call, so an iterator must not be kept beyond it.
    jobject payload;
};

PushPayload readPayload(const PushPayloadIterator& iterator) {
    PushPayload payload;
    if (!iterator.startIterator())
        return payload;
    while (iterator.next()) {
        const std::string key = iterator.getCurrentKey();
        // If a key comes twice, the later value wins.
        payload[key] = iterator.getCurrentValue();
        engine::log("Key: " + key + " Value: " + payload[key]);
    }
    return payload;
}

} // namespace

extern "C" {

JNIEXPORT void Java_com_marrowfen_backend_sdk_SdkUtilBridge_storeRegistrationId(JNIEnv* env, jobject, jstring id) {
    // The capture converts the text now; the body may run after id is no longer valid.
    jni::enterWhenStarted(env, [text = toText(env, id)] { BackendSDKDevice::storeRegistrationId(text); });
}

JNIEXPORT void Java_com_marrowfen_backend_sdk_SdkUtilBridge_didReceiveRemoteNotification(JNIEnv* env, jobject,
                                                                                         jobject payload) {
    jni::enter(env,
               [payload] { BackendSDKPush::didReceiveRemoteNotification(readPayload(PushPayloadIterator(payload))); });
}

JNIEXPORT void Java_com_marrowfen_backend_sdk_BackendSDK_registerDeviceToken(JNIEnv* env, jobject, jstring token) {
    jni::enterWhenStarted(env, [text = toText(env, token)] { BackendSDKPush::registerDeviceToken(text); });
}

JNIEXPORT void Java_com_marrowfen_backend_sdk_social_BackendSDKFacebook_onStatus(JNIEnv* env, jobject, jstring name,
                                                                                 jstring message) {
    // Capturing the raw references is fine here, since enter runs the body before it returns.
    jni::enter(env, [=] { BackendSDKFacebook::sharedFacebook().onStatus(toText(env, name), toText(env, message)); });
}

} // extern "C"
