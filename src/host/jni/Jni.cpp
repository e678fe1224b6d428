/*
 * Wraps JNI calls so that a missing class, a missing method or a Java exception turns into a plain
 * negative result. A Method opens a local reference frame, looks up its id, converts the
 * arguments, makes the call and closes the frame when destroyed. A null id is the shared sign that
 * nothing can be called; failed sets it after an exception, even one raised while an argument is
 * being converted. Text crosses as UTF-16, because JNI's own UTF calls use a modified encoding.
 */
#include "host/jni/Jni.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

#include <vector>

namespace jni {

namespace {

// The capacity asked for in each Method's frame.
constexpr jint referencesPerCall = 16;
constexpr char32_t highSurrogate = 0xD800;
constexpr char32_t lowSurrogate = 0xDC00;
constexpr char32_t surrogateBits = 0x3FF;
constexpr char32_t firstPairedCharacter = 0x10000;

// While this is null, environment gives null and every Method does nothing.
JavaVM* javaVm = nullptr;

// Clearing the low ten bits leaves the base of the surrogate range: 0xD83D becomes 0xD800.
bool isSurrogate(char32_t unit, char32_t kind) {
    return (unit & ~surrogateBits) == kind;
}

jstring newString(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    units.reserve(text.size() + 1); // Even the empty text needs an address.
    for (char32_t character : engine::decodeUtf8(text)) {
        if (character >= firstPairedCharacter) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits, 0x3D, give D83D, and the lower ten,
            // 0x200, give DE00.
            units.push_back(static_cast<jchar>(highSurrogate + ((character - firstPairedCharacter) >> 10)));
            character = lowSurrogate + (character & surrogateBits);
        }
        units.push_back(static_cast<jchar>(character));
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string fromUtf16(const std::vector<jchar>& units) {
    std::u32string characters;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // Only a high unit directly followed by a low one forms a pair; a surrogate on its own
        // becomes U+FFFD.
        if (isSurrogate(unit, highSurrogate) && i + 1 < units.size() && isSurrogate(units[i + 1], lowSurrogate))
            characters += static_cast<char32_t>(firstPairedCharacter + ((unit & surrogateBits) << 10) +
                                                (units[++i] & surrogateBits));
        else
            characters += isSurrogate(unit, highSurrogate) || isSurrogate(unit, lowSurrogate) ? U'\uFFFD' : unit;
    }
    return engine::encodeUtf8(characters);
}

} // namespace

void setVm(JavaVM* vm) {
    javaVm = vm;
}

JNIEnv* environment() {
    void* env = nullptr;
    return javaVm && javaVm->GetEnv(&env, version) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::string toText(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    std::vector<jchar> units(env->GetStringLength(text));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
    return fromUtf16(units);
}

void throwIllegalState(JNIEnv* env, const std::string& message) {
    // Not through ThrowNew, which takes only modified UTF-8.
    const jclass type = env->FindClass("java/lang/IllegalStateException");
    const jmethodID constructor = env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V");
    // If a step fails, the exception that JNI raised for it stays pending and reaches Java
    // instead.
    if (const jstring text = newString(env, message))
        if (const jobject exception = env->NewObject(type, constructor, text))
            env->Throw(static_cast<jthrowable>(exception));
}

Method::Method(const char* name) : name(name), env(environment()) {
    if (env && env->PushLocalFrame(referencesPerCall) != JNI_OK) {
        env->ExceptionClear();
        // Without a frame there is nothing to pop, and a null env tells the destructor so.
        env = nullptr;
    }
}

// A failed look-up throws; a host is free to leave things out, so that is cleared without a word.
Method::Method(const char* className, const char* name, const char* signature) : Method(name) {
    if (!env)
        return;
    owner = env->FindClass(className);
    if (owner)
        id = env->GetStaticMethodID(owner, name, signature);
    env->ExceptionClear();
}

Method::Method(jobject receiver, const char* name, const char* signature) : Method(name) {
    if (!env || !receiver)
        return;
    this->receiver = receiver;
    id = env->GetMethodID(env->GetObjectClass(receiver), name, signature);
    env->ExceptionClear();
}

Method::~Method() {
    // Releases the class, strings and arrays made for the call; results must have been copied to
    // C++ by then.
    if (env)
        env->PopLocalFrame(nullptr);
}

bool Method::callWith(const jvalue* values) {
    // Checked again after the template's own check, because converting an argument may have
    // cleared the id since.
    if (!id)
        return false;
    receiver ? env->CallVoidMethodA(receiver, id, values) : env->CallStaticVoidMethodA(owner, id, values);
    return !failed();
}

bool Method::callBoolean() {
    if (!id)
        return false;
    const jboolean result = receiver ? env->CallBooleanMethod(receiver, id) : env->CallStaticBooleanMethod(owner, id);
    // The result means something only when no exception is pending, so that is tested first.
    return !failed() && result;
}

std::optional<std::string> Method::callText() {
    if (!id)
        return std::nullopt;
    const jobject result = receiver ? env->CallObjectMethod(receiver, id) : env->CallStaticObjectMethod(owner, id);
    if (failed() || !result)
        return std::nullopt;
    return toText(env, static_cast<jstring>(result));
}

bool Method::failed() {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    engine::log(std::string("The call of the host's ") + name + " ended in an exception");
    // Calls off the current call if an argument failed, and any later one through this Method.
    id = nullptr;
    return true;
}

jvalue Method::toJava(const std::string& text) {
    const jvalue value{.l = newString(env, text)};
    failed();
    return value;
}

jvalue Method::toJava(const Host::Texts& texts) {
    const auto size = static_cast<jsize>(texts.size());
    const jobjectArray array = env->NewObjectArray(size, env->FindClass("java/lang/String"), nullptr);
    if (failed())
        return {};
    for (jsize i = 0; i < size; ++i) {
        const jobject element = toJava(texts[i]).l;
        env->SetObjectArrayElement(array, i, element);
        // Released at once, so a long list doesn't pile up references in the frame.
        env->DeleteLocalRef(element);
    }
    return {.l = array};
}

jvalue Method::toJava(const Host::Parameters& parameters) {
    const jclass type = env->FindClass("android/os/Bundle");
    const jmethodID constructor = type ? env->GetMethodID(type, "<init>", "()V") : nullptr;
    const jobject bundle = constructor ? env->NewObject(type, constructor) : nullptr;
    if (failed())
        return {};
    for (const auto& [key, value] : parameters)
        Method(bundle, "putString", "(Ljava/lang/String;Ljava/lang/String;)V").call(key, value);
    return {.l = bundle};
}

} // namespace jni
