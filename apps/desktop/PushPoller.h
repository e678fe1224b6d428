#pragma once

#include "engine/Actions.h"
#include "engine/HttpClient.h"

namespace desktop {

/// No push service reaches a desktop, so this asks the backend every second, over a connection of its own.
class PushPoller {
public:
    void update(engine::Seconds elapsed);
    /// The game takes a push right after its return to the foreground for one that the player has tapped.
    void postpone() { waited = {}; }

private:
    engine::HttpClient client;
    engine::Seconds waited{};
};

} // namespace desktop
