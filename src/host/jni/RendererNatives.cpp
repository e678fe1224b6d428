/*
 * Receives the calls of the Java class NativeGame and passes them to the game. The VM finds these
 * functions by their exported names, so a renamed package, class or method in Java needs the same
 * change here. `configure` and `surfaceCreated` lead up to the start and use `enter`; the others
 * need a running engine and use `enterIfStarted`. Touches are converted to design coordinates on
 * the way, and text input goes to the open text box.
 */
#include "engine/TextBox.h"
#include "host/jni/Entry.h"

#include <algorithm>

using engine::Engine;
using engine::TextBox;
using jni::enterIfStarted;
using jni::toText;

namespace {

/// A stall, or the first frame after a pause, must not skip what the player should see.
constexpr float longestFrame = 0.1f;

// Takes the event as a pointer to a member function, so that touches down, moved and up share one
// conversion from surface to design coordinates.
void touch(JNIEnv* env, void (Engine::*event)(engine::Vec2), float x, float y) {
    enterIfStarted(env, [=] { (Engine::get().*event)(Engine::get().viewport().toDesign({x, y})); });
}

// Keys that arrive when no text box is open are dropped, as the keyboard may outlast its box.
void withOpenTextBox(JNIEnv* env, const auto& action) {
    enterIfStarted(env, [&] {
        if (const auto box = Engine::get().openTextBox())
            action(*box);
    });
}

} // namespace

extern "C" {

// The strings arrive in another order than the fields of the settings. They are all of one type,
// so the compiler can't notice a mix-up; keep this list in step with the Java declaration.
JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_configure(JNIEnv* env, jclass, jstring assetDirectory,
                                                                 jstring dataDirectory, jstring language,
                                                                 jstring packageName, jstring apiUrl, jstring apiKey,
                                                                 jstring apiSecret, jstring facebookAppId) {
    jni::enter(env, [&] {
        NativeGame::configure({.assetDirectory = toText(env, assetDirectory),
                               .dataDirectory = toText(env, dataDirectory),
                               .languageCode = toText(env, language),
                               .game = {.apiKey = toText(env, apiKey),
                                        .apiSecret = toText(env, apiSecret),
                                        .apiServerUrl = toText(env, apiUrl),
                                        .facebookAppId = toText(env, facebookAppId),
                                        .packageName = toText(env, packageName)}});
    });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_surfaceCreated(JNIEnv* env, jclass, jint width, jint height) {
    jni::enter(env, [=] { NativeGame::surfaceCreated({static_cast<float>(width), static_cast<float>(height)}); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_frame(JNIEnv* env, jclass, jfloat seconds, jobject pixels) {
    enterIfStarted(env, [=] {
        // 0.016 passes unchanged, 2.5 becomes 0.1, and a negative number or NaN becomes 0, so time
        // can't run backwards.
        Engine::get().advance(engine::Seconds(seconds > 0 ? std::min(seconds, longestFrame) : 0));
        // Without pixels the game still advances, but nothing is drawn.
        if (!pixels)
            return;
        // JNI gives a null address for a buffer that is not direct. Its size is then taken as 0,
        // which `draw` refuses with an exception.
        auto* start = static_cast<std::byte*>(env->GetDirectBufferAddress(pixels));
        NativeGame::get()->draw({start, start ? static_cast<std::size_t>(env->GetDirectBufferCapacity(pixels)) : 0});
    });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_pause(JNIEnv* env, jclass) {
    enterIfStarted(env, [] { Engine::get().pause(); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_resume(JNIEnv* env, jclass) {
    enterIfStarted(env, [] { Engine::get().resume(); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_touchDown(JNIEnv* env, jclass, jfloat x, jfloat y) {
    touch(env, &Engine::touchDown, x, y);
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_touchMove(JNIEnv* env, jclass, jfloat x, jfloat y) {
    touch(env, &Engine::touchMove, x, y);
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_touchUp(JNIEnv* env, jclass, jfloat x, jfloat y) {
    touch(env, &Engine::touchUp, x, y);
}

// A cancelled touch has no position, so it does not go through `touch`.
JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_touchCancel(JNIEnv* env, jclass) {
    enterIfStarted(env, [] { Engine::get().touchCancel(); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_backKey(JNIEnv* env, jclass) {
    enterIfStarted(env, [] { Engine::get().backKey(); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_typeText(JNIEnv* env, jclass, jstring text) {
    withOpenTextBox(env, [=](TextBox& box) { box.type(toText(env, text)); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_eraseCharacter(JNIEnv* env, jclass) {
    withOpenTextBox(env, [](TextBox& box) { box.eraseLast(); });
}

JNIEXPORT void Java_com_marrowfen_quadrello_NativeGame_pressReturn(JNIEnv* env, jclass) {
    withOpenTextBox(env, [](TextBox& box) { box.pressReturn(); });
}

} // extern "C"
