#pragma once

#include "online/Documents.h"

#include <optional>

/// Each account's last profile sent, kept on the device until the backend has confirmed it. Without it, the next load
/// would undo a result or a purchase whose save was lost.
namespace UnsavedProfile {

void keep(const Json& sent);
/// Lets go of it, unless a later one has taken its place.
void confirm(const Json& sent);

/// That account's kept profile, unless it has finished more matches on another device.
std::optional<UserProfileDocument> newerThan(const UserProfileDocument& stored);

} // namespace UnsavedProfile
