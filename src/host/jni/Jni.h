#pragma once

#include "host/Host.h"

#include <jni.h>

#include <optional>
#include <string>

/// Calls into Java that can't go wrong: what is missing does nothing, and no exception is left pending.
namespace jni {

constexpr jint version = JNI_VERSION_1_4;

void setVm(JavaVM* vm);
/// The current thread's; null on a thread that Java does not know.
JNIEnv* environment();

/// UTF-8, where JNI's own text calls would use a modified form. Null gives the empty text.
std::string toText(JNIEnv* env, jstring text);

/// Makes an IllegalStateException pending, for the Java caller of a native method.
void throwIllegalState(JNIEnv* env, const std::string& message);

/// One method, looked up anew each time. The local references that its call makes are released with it.
class Method {
public:
    /// A static method.
    Method(const char* className, const char* name, const char* signature);
    /// A method of an object, which may be null.
    Method(jobject receiver, const char* name, const char* signature);
    ~Method();
    Method(const Method&) = delete;
    Method& operator=(const Method&) = delete;

    explicit operator bool() const { return id != nullptr; }

    /// Says whether the method was found and returned normally.
    template <class... Arguments>
    bool call(const Arguments&... arguments) {
        if (!id)
            return false;
        const jvalue values[] = {toJava(arguments)..., {}};
        return callWith(values);
    }

    /// False, or no text, when the method is missing or throws.
    bool callBoolean();
    std::optional<std::string> callText();

private:
    explicit Method(const char* name);

    bool callWith(const jvalue* values);
    /// Clears and logs a pending exception; the call is then off.
    bool failed();

    jvalue toJava(int number) { return {.i = number}; }
    jvalue toJava(const std::string& text);
    /// A String[].
    jvalue toJava(const Host::Texts& texts);
    /// An android.os.Bundle.
    jvalue toJava(const Host::Parameters& parameters);

    const char* name;
    JNIEnv* env;
    jclass owner = nullptr;
    jobject receiver = nullptr;
    jmethodID id = nullptr;
};

} // namespace jni
