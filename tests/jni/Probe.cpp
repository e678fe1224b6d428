/*
 * Calls the operations of JniHost from a Java test, so that the VM can check the JNI calls behind
 * them. It returns the answers as one text.
 */
#include "host/jni/Jni.h"
#include "host/jni/JniHost.h"

extern "C" JNIEXPORT jstring Java_com_marrowfen_quadrello_Probe_callEveryOperation(JNIEnv* env, jclass, jint rounds) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    // JniHost is given no environment, so the VM has to be known before the first call.
    jni::setVm(vm);

    JniHost host;
    std::string answers;
    for (int round = 0; round < rounds; ++round) {
        host.alertLoading();
        host.cancelAlertLoading();
        host.showVideo();
        host.buyShop("");
        // Mixes an accent, a character beyond 16 bits and a byte that isn't valid UTF-8 to try the
        // conversion to a Java string.
        host.OpenUrl("ñ 😀 \xff");
        host.initOpenUDID();
        host.facebookInit("1", "");
        host.facebookOpenSession({}, "read");
        host.facebookReauthorizeSession({"a", "b"}, "publish");
        host.facebookRequest("/x", {}, "GET", "first");
        host.facebookDialog("apprequests", {{"app_id", "1"}, {"message", "¡hola!"}}, "second");
        host.facebookCloseSession();
        // Overwritten in each round: the caller gets the last round's answers, or an empty text
        // for zero rounds.
        answers = (host.isOnline() ? "online," : "offline,") + host.getOpenUDID() + "," +
                  host.facebookAccessToken().value_or("no token");
    }
    return env->NewStringUTF(answers.c_str());
}
