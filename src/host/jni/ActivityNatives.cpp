/*
 * Connects the Java activity to the game: loading the library installs the Java-backed host and
 * the log sink, and the exported functions pass on purchases and watched videos. Those go through
 * enterWhenStarted, as they may arrive before the game has started.
 */
#include "core/HostCallbacks.h"
#include "engine/Log.h"
#include "host/jni/Entry.h"
#include "host/jni/JniHost.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // Static, because setHost keeps only the pointer.
    static JniHost javaHost;
    jni::setVm(vm);
    setHost(&javaHost);
    engine::setLogSink(JniPlatform::log);
    return jni::version;
}

JNIEXPORT void Java_com_marrowfen_quadrello_Quadrello_nativebuyCoins1(JNIEnv* env, jobject) {
    // The lambda captures nothing, so it can safely wait.
    jni::enterWhenStarted(env, [] { coinPackBought(1); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_Quadrello_nativebuyCoins2(JNIEnv* env, jobject) {
    jni::enterWhenStarted(env, [] { coinPackBought(2); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_Quadrello_nativebuyCoins3(JNIEnv* env, jobject) {
    jni::enterWhenStarted(env, [] { coinPackBought(3); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_Quadrello_nativebuyCoins4(JNIEnv* env, jobject) {
    jni::enterWhenStarted(env, [] { coinPackBought(4); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_Quadrello_nativegetCoinsViewVideo(JNIEnv* env, jobject) {
    jni::enterWhenStarted(env, [] { videoWatched(); });
}

} // extern "C"
