/*
 * Turns each request of the engine into a call of a static Java method. A `Method` is looked up by
 * class, name and JVM signature, and the signature has to agree with the arguments given to
 * `call`.
 */
#include "host/jni/JniPlatform.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/TextBox.h"
#include "host/jni/Jni.h"

#include <iostream>
#include <utility>

using jni::Method;

namespace {

// JNI writes class names with slashes instead of dots.
constexpr const char* nativeGame = "com/marrowfen/quadrello/NativeGame";

} // namespace

JniPlatform::JniPlatform(std::string_view languageCode) : deviceLanguage(engine::languageOf(languageCode)) {}

void JniPlatform::showMessageBox(const std::string& title, const std::string& text) {
    Method(nativeGame, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V").call(title, text);
}

void JniPlatform::showKeyboard(const engine::TextBox& box) {
    const auto [layout, input, returnKey] = box.keyboard();
    // `III` stands for three Java ints, hence the casts of the enums.
    Method(nativeGame, "showKeyboard", "(Ljava/lang/String;III)V")
        .call(box.text(), static_cast<int>(layout), static_cast<int>(input), static_cast<int>(returnKey));
}

void JniPlatform::hideKeyboard() {
    Method(nativeGame, "hideKeyboard", "()V").call();
}

void JniPlatform::quit() {
    // The host may end the process without another word.
    engine::store().flush();
    Method(nativeGame, "quit", "()V").call();
}

void JniPlatform::log(std::string_view line) {
    // When the host's log throws, that is logged in turn.
    static bool logging = false;
    const bool nested = std::exchange(logging, true);
    if (nested || !Method(nativeGame, "log", "(Ljava/lang/String;)V").call(std::string(line)))
        std::cerr << line << '\n';
    // Puts back what was found on entry: a nested call leaves true, and the outermost one returns
    // it to false.
    logging = nested;
}
