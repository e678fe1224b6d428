/*
 * Answers the driver's commands by way of one table that gives each name its argument kinds and a
 * function. `answer` looks the name up, checks the arguments against the signature, and only then
 * calls the function, so the functions index and convert arguments without checking again.
 * Commands that act answer null, those that ask return a value, and a bad command becomes an error
 * object.
 */
#include "driver/Protocol.h"

#include "core/HostCallbacks.h"
#include "driver/Driver.h"
#include "driver/Position.h"
#include "engine/TextBox.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

using namespace engine;

namespace {

// Marks the caller's mistakes. `answer` catches this type alone, so other exceptions, such as
// faults of the game, pass through to the driver's caller.
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Needs a command whose first two arguments are numbers, as the signature "nn" ensures.
Vec2 pointOf(const Json& command) {
    return {command[1].asNumber(), command[2].asNumber()};
}

Ref<TextBox> openBox(Driver& driver) {
    Ref<TextBox> box = driver.engine.openTextBox();
    if (!box)
        throw BadCommand("no text box is open");
    return box;
}

Json storedValue(const KeyValueStore& store, const std::string& key) {
    const auto value = store.find(key);
    // A missing key gives null, not an error.
    return value ? std::visit([](const auto& held) { return Json(held); }, *value) : Json();
}

KeyValueStore::Value valueToStore(const Json& value) {
    if (value.isBool())
        return value.asFlag();
    // Accepts a number only if it is whole: 3.0 is stored as the integer 3, while 3.5 falls
    // through to the exception.
    if (value.isNumber() && value.asInteger() == value.asNumber())
        return value.asInteger();
    if (value.isText())
        return value.asText();
    throw BadCommand("the store holds booleans, integers and strings");
}

// Tries the file by opening it, which creates it or empties an existing one. A bad path is thus
// reported as a bad command before anything is drawn.
std::string writable(const std::string& file) {
    if (!std::ofstream(file))
        throw BadCommand("can't write " + file);
    return file;
}

void callNative(const std::string& name) {
    if (name == "nativegetCoinsViewVideo")
        return videoWatched();
    // Only the endings 1 to 4 are known; "nativebuyCoins5" ends in the exception below.
    for (int pack = 1; pack <= 4; ++pack) {
        if (name == "nativebuyCoins" + std::to_string(pack))
            return coinPackBought(pack);
    }
    throw BadCommand("no such callback: " + name);
}

void handOverPush(const Json& notification) {
    PushPayload payload;
    for (const auto& [key, value] : notification.members())
        payload[key] = value.asText();
    BackendSDKPush::didReceiveRemoteNotification(payload);
}

Json describeWindow(const Engine& engine) {
    const Size window = engine.viewport().design;
    return Json::object().set("w", window.width).set("h", window.height).set("changing", engine.isChangingScene());
}

/// One letter an argument: n a number, s a string, o an object, * anything.
bool matches(std::string_view signature, const Json& command) {
    const auto fits = [](char kind, const Json& argument) {
        // Any letter other than n, s and o, such as the asterisk, makes the last test true and so
        // accepts every argument.
        return kind == 'n' ? argument.isNumber() : kind == 's' ? argument.isText() : kind != 'o' || argument.isObject();
    };
    const Json::Elements& parts = command.elements();
    // Compares lengths as well as kinds: "nn" fits ["down", 3, 4] but not ["down", 3], nor one
    // with a third number. Skipping the name needs a command that isn't empty, so the name has to
    // be looked up first.
    return std::equal(signature.begin(), signature.end(), parts.begin() + 1, parts.end(), fits);
}

} // namespace

// Every entry sets exactly one of the two functions. `answer` prefers `ask` and otherwise calls
// `act` without a test, so an entry with neither would call a null pointer.
struct Protocol::Command {
    std::string_view name;
    std::string_view signature;
    void (*act)(Driver&, const Json&) = nullptr;
    Json (*ask)(Driver&, const Json&) = nullptr;
};

// The pointer leads into a static table and stays valid; it is null for an unknown name.
const Protocol::Command* Protocol::commandNamed(std::string_view name) {
    using Args = const Json&;
    // The size must equal the number of entries. A larger one would add blank commands, found by
    // an empty name and with no function to call.
    static constexpr std::array<Command, 22> COMMANDS{{
        {"wait", "n", [](Driver& d, Args a) { d.runFor(a[1].asNumber()); }},
        {"down", "nn", [](Driver& d, Args a) { d.engine.touchDown(pointOf(a)); }},
        {"move", "nn", [](Driver& d, Args a) { d.engine.touchMove(pointOf(a)); }},
        {"up", "nn", [](Driver& d, Args a) { d.engine.touchUp(pointOf(a)); }},
        {"back", "", [](Driver& d, Args) { d.engine.backKey(); }},
        {"type", "s", [](Driver& d, Args a) { openBox(d)->type(a[1].asText()); }},
        {"erase", "n", [](Driver& d, Args a) { openBox(d)->eraseLast(a[1].asInteger()); }},
        {"enter", "", [](Driver& d, Args) { openBox(d)->pressReturn(); }},
        {"pause", "", [](Driver& d, Args) { d.engine.pause(); }},
        {"resume", "", [](Driver& d, Args) { d.engine.resume(); }},
        {"shot", "s", [](Driver& d, Args a) { d.saveScreenshot(writable(a[1].asText())); }},
        {"set", "s*", [](Driver& d, Args a) { d.store.set(a[1].asText(), valueToStore(a[2])); }},
        {"native", "s", [](Driver&, Args a) { callNative(a[1].asText()); }},
        {"push", "o", [](Driver&, Args a) { handOverPush(a[1]); }},
        {"facebook", "o", [](Driver& d, Args a) { d.device.facebookUser = a[1]; }},
        {"language", "n", [](Driver& d, Args a) { d.device.deviceLanguage = Language{a[1].asInteger()}; }},
        {"view", "", {}, [](Driver& d, Args) { return d.view().toJson(); }},
        {"window", "", {}, [](Driver& d, Args) { return describeWindow(d.engine); }},
        {"position", "", {}, [](Driver&, Args) { return describePosition(); }},
        {"get", "s", {}, [](Driver& d, Args a) { return storedValue(d.store, a[1].asText()); }},
        {"host", "", {}, [](Driver& d, Args) { return d.device.takeRecord().toJson(); }},
        {"deliver", "", {}, [](Driver& d, Args) { return Json(d.deliverPushes()); }},
    }};
    const auto found = std::ranges::find(COMMANDS, name, &Command::name);
    return found == COMMANDS.end() ? nullptr : &*found;
}

Json Protocol::answer(const Json& command) {
    try {
        const Command* known = commandNamed(command[0].asText());
        if (!known)
            throw BadCommand("expected a JSON array that starts with the name of a command");
        if (!matches(known->signature, command))
            throw BadCommand("wrong arguments for " + std::string(known->name));
        if (known->ask)
            return known->ask(driver, command);
        known->act(driver, command);
        // Null means done, with nothing to tell.
        return {};
    } catch (const BadCommand& error) {
        return Json::object().set("error", error.what());
    }
}
