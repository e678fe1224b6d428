/*
 * Stands in for the device: it records what the game asks of its host, the sounds and the log, and
 * gives scripted answers. Facebook replies are queued and go out only when `answerFacebook` is
 * called, which the driver does before each frame. The records collect until `takeRecord` empties
 * them.
 */
#include "driver/ScriptedHost.h"

#include "backend/BackendSDKFacebook.h"
#include "engine/Log.h"

#include <utility>

namespace {

/// A long run that never asks for the record must not grow without end.
template <class T>
void append(std::vector<T>& list, T entry) {
    constexpr std::ptrdiff_t KEPT = 5000;
    // At 10,000 entries the older half goes in one move, so the newest 5,000 or more are kept and
    // most additions shift nothing.
    if (std::ssize(list) == 2 * KEPT)
        list.erase(list.begin(), list.begin() + KEPT);
    list.push_back(std::move(entry));
}

} // namespace

ScriptedHost::ScriptedHost(const engine::Assets& assets, bool online) : assets(assets), online(online) {
    // The host is registered globally and the log sink holds `this`, so the object must stay at
    // its address while it lives.
    setHost(this);
    engine::setLogSink([this](std::string_view line) { append(record.log, std::string(line)); });
}

ScriptedHost::~ScriptedHost() {
    // Both links are cut before the record is destroyed, or a later log line would be written into
    // a dead object.
    engine::setLogSink({});
    setHost(nullptr);
}

HostRecord ScriptedHost::takeRecord() {
    // Leaves an empty record behind, so each call returns just what came since the last.
    return std::exchange(record, {});
}

// Parameters follow the call's own texts as "key=value" entries.
void ScriptedHost::note(Texts call, const Parameters& parameters) {
    for (const auto& [key, value] : parameters)
        call.emplace_back(key).append("=").append(value);
    append(record.calls, std::move(call));
}

void ScriptedHost::hear(std::string_view name) {
    // `emplace` reports whether the name is new, so the file is looked up just once for each
    // sound.
    if (knownSounds.emplace(name).second)
        assets.path(name); // Throws for a sound that does not exist.
    append(record.sounds, std::string(name));
}

void ScriptedHost::alertLoading() {
    // The driver passes this flag on to every view it makes.
    busy = true;
    note({"alertLoading"});
}

void ScriptedHost::cancelAlertLoading() {
    busy = false;
    note({"cancelAlertLoading"});
}

bool ScriptedHost::isOnline() {
    note({"isOnline"});
    return online;
}

void ScriptedHost::answerFacebook() {
    // The queue is emptied before the callbacks run. A request made inside one is therefore queued
    // for the next round and doesn't disturb this loop.
    for (const auto& [name, message] : std::exchange(facebookEvents, {}))
        BackendSDKFacebook::sharedFacebook().onStatus(name, message);
}

void ScriptedHost::facebookOpenSession(const Texts& permissions, const std::string& type) {
    Texts call{"openSessionWithPermissions"};
    call.insert(call.end(), permissions.begin(), permissions.end());
    call.push_back(type);
    note(std::move(call));
    if (facebookUser.has("id")) {
        // The token is there at once, while the event waits for the next frame. A user with id "7"
        // gets "token-of-7".
        accessToken = "token-of-" + facebookUser.text("id");
        facebookEvents.emplace_back("OPEN_SESSION_SUCCESS", "");
    } else {
        facebookEvents.emplace_back("OPEN_SESSION_ERROR", "No Facebook user has been scripted");
    }
}

void ScriptedHost::facebookCloseSession() {
    note({"closeSessionAndClearTokenInformation"});
    accessToken.reset();
}

// The path "/me" yields the scripted user whole; any other yields the friends, so ["5", "8"]
// becomes {"data": [{"id": "5"}, {"id": "8"}]}. The method and parameters are recorded but don't
// affect the answer.
void ScriptedHost::facebookRequest(const std::string& graphPath, const Parameters& parameters,
                                   const std::string& method, const std::string& callbackName) {
    note({"requestWithGraphPath", graphPath, method}, parameters);
    Json friends = Json::array();
    for (const Json& id : facebookUser["friends"].elements())
        friends.push(Json::object().set("id", id));
    facebookEvents.emplace_back(callbackName,
                                (graphPath == "/me" ? facebookUser : Json::object().set("data", friends)).dump());
}

void ScriptedHost::facebookDialog(const std::string& name, const Parameters& parameters,
                                  const std::string& callbackName) {
    note({"dialog", name}, parameters);
    // Every dialog is answered with an empty object, whatever its name.
    facebookEvents.emplace_back(callbackName, "{}");
}
