#include "online/UnsavedProfile.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace {

constexpr std::string_view KEY = "UNSAVED_PROFILE";

void write(std::string_view text) {
    engine::store().setString(KEY, text);
    engine::store().flush();
}

std::int64_t matchesOf(const UserProfileDocument& profile) {
    return std::int64_t{profile.win} + profile.lose;
}

} // namespace

void UnsavedProfile::keep(const Json& sent) {
    write(sent.dump());
}

void UnsavedProfile::confirm(const Json& sent) {
    if (engine::store().getString(KEY) == sent.dump())
        discard();
}

void UnsavedProfile::discard() {
    write("");
}

std::optional<UserProfileDocument> UnsavedProfile::newerThan(const UserProfileDocument& stored) {
    const auto kept = UserProfileDocument::fromJson(Json::parse(engine::store().getString(KEY)));
    if (kept.id.empty() || kept.id != stored.id || matchesOf(kept) < matchesOf(stored))
        return std::nullopt;
    return kept;
}
