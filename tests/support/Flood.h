#pragma once

#include "support/RawConnection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

/// Many connections that ask one request after another, each on a new connection as the game does, until the flood
/// is destroyed: as many players at once as a thread of raw connections can stand for.
class Flood {
public:
    /// Gives the bytes of the next request on connection `number`, and the loopback address it comes from.
    using Request = std::function<std::pair<std::string, std::string>(int number)>;

    Flood(const ServiceProcess& service, int connections, Request request);
    ~Flood();

    /// Replies so far, and those of them that were 503.
    int answered() const { return answeredCount; }
    int refused() const { return refusedCount; }

private:
    void run(int connections);

    const ServiceProcess& service;
    Request request;
    std::atomic<bool> stopping = false;
    std::atomic<int> answeredCount = 0, refusedCount = 0;
    std::thread thread;
};
