#pragma once

#include "host/jni/Jni.h"
#include "host/jni/NativeGame.h"

#include <exception>

// What every exported function is made of.
namespace jni {

/// A C++ exception must not unwind through Java's frames, so the caller gets a Java one in its place.
void enter(JNIEnv* env, const auto& body) {
    try {
        body();
    } catch (const std::exception& error) {
        throwIllegalState(env, error.what());
    }
}

/// For what means nothing before the game has started.
void enterIfStarted(JNIEnv* env, const auto& body) {
    if (NativeGame::get())
        enter(env, body);
}

/// For what has to wait for the start. The body must hold no Java reference.
void enterWhenStarted(JNIEnv* env, const auto& body) {
    enter(env, [&] { NativeGame::whenStarted(body); });
}

} // namespace jni
