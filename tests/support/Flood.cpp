/*
 * Keeps a fixed number of connections busy from one thread, which polls them in turn and replaces
 * each one the service has closed. The counters and the stop flag are atomic because the test's
 * thread uses them meanwhile.
 */
#include "support/Flood.h"

#include <chrono>

// The thread is the last member, so the others are ready before run() touches them.
Flood::Flood(const ServiceProcess& service, int connections, Request request)
    : service(service), request(std::move(request)), thread([this, connections] { run(connections); }) {}

Flood::~Flood() {
    stopping = true;
    thread.join();
}

void Flood::run(int connections) {
    const auto connect = [this](int number) {
        auto [bytes, from] = request(number);
        auto connection = std::make_unique<RawConnection>(service, from);
        connection->send(bytes);
        return connection;
    };
    std::vector<std::unique_ptr<RawConnection>> live;
    for (int number = 0; number < connections && !stopping; ++number)
        live.push_back(connect(number));
    while (!stopping) {
        for (int number = 0; number < static_cast<int>(live.size()); ++number) {
            const auto [heard, closed] = live[number]->heard();
            if (!closed)
                continue;
            // A reply counts once its connection is closed, when its status line can be judged.
            ++answeredCount;
            refusedCount += heard.starts_with("HTTP/1.1 503 ");
            live[number] = connect(number);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
