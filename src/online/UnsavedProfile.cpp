/*
 * Holds each account's last sent profile as JSON text in the device's key-value store, one key per
 * account, and blanks it when that very text is confirmed. On load, the kept profile wins only if
 * it counts at least as many finished matches as the stored one.
 */
#include "online/UnsavedProfile.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace {

std::string keyOf(const std::string& profileId) {
    return "UNSAVED_PROFILE_" + profileId;
}

void write(const std::string& key, std::string_view text) {
    engine::store().setString(key, text);
    engine::store().flush();
}

std::int64_t matchesOf(const UserProfileDocument& profile) {
    return std::int64_t{profile.win} + profile.lose;
}

} // namespace

void UnsavedProfile::keep(const Json& sent) {
    write(keyOf(sent.text("_id")), sent.dump());
}

void UnsavedProfile::confirm(const Json& sent) {
    const std::string key = keyOf(sent.text("_id"));
    if (engine::store().getString(key) == sent.dump())
        write(key, "");
}

std::optional<UserProfileDocument> UnsavedProfile::newerThan(const UserProfileDocument& stored) {
    const auto kept = UserProfileDocument::fromJson(Json::parse(engine::store().getString(keyOf(stored.id))));
    // A tie goes to the kept profile: with 10 matches on both sides, it may still hold a purchase,
    // which changes no match count.
    if (kept.id.empty() || matchesOf(kept) < matchesOf(stored))
        return std::nullopt;
    return kept;
}
