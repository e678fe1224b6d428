/*
 * Starts a new collection of pushes once updates that find the client idle add up to a second.
 */
#include "PushPoller.h"

#include "backend/PushCollector.h"

namespace desktop {

void PushPoller::update(engine::Seconds elapsed) {
    constexpr engine::Seconds INTERVAL{1};
    client.deliverOne();
    if (!client.idle() || (waited += elapsed) < INTERVAL)
        return;
    waited = {};
    collectPushes(client, [](int) {});
}

} // namespace desktop
