#pragma once

#include <functional>

namespace engine {
class HttpClient;
}

// For a host that no push service can reach: it asks the backend for the notifications that wait for the player.

/// Hands each waiting notification to BackendSDKPush, and reports how many there were: 0 on a failure, and at once
/// while nobody is logged in. Nothing is logged.
void collectPushes(std::function<void(int count)> done);

/// The same through a client of the caller's, so that a slow answer never holds up the game's requests.
void collectPushes(engine::HttpClient& client, std::function<void(int count)> done);
