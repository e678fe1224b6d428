#include "engine/HttpClient.h"

#include "engine/HttpTransfer.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

namespace {

/// Lets a save that was sent just before the game closes get out.
constexpr std::chrono::milliseconds closingGrace{300};

template <class T>
T takeFront(std::deque<T>& queue) {
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

/// Turns requests into replies, in order. Callbacks never cross to its thread.
class HttpClient::Worker {
public:
    explicit Worker(HttpLimits limits) : thread([this, limits](std::stop_token stop) { work(limits, stop); }) {}

    ~Worker() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, closingGrace, [this] { return requests.empty(); });
    }

    void submit(HttpRequest request) {
        const std::lock_guard lock(mutex);
        requests.push_back(std::move(request));
        changed.notify_all();
    }

    void awaitReply() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !replies.empty(); });
    }

    std::optional<HttpReply> takeReply() {
        const std::lock_guard lock(mutex);
        if (replies.empty())
            return std::nullopt;
        return takeFront(replies);
    }

private:
    void work(const HttpLimits& limits, const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        while (changed.wait(lock, stop, [this] { return !requests.empty(); }) && !stop.stop_requested()) {
            const HttpRequest request = std::move(requests.front());
            lock.unlock();
            HttpReply reply = performTransfer(request, limits, stop);
            lock.lock();
            requests.pop_front();
            replies.push_back(std::move(reply));
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable_any changed;
    /// A request keeps its place here until it has its reply.
    std::deque<HttpRequest> requests;
    std::deque<HttpReply> replies;
    /// Last, so that it starts after the rest and is joined before it.
    std::jthread thread;
};

HttpClient::HttpClient() = default;

HttpClient::HttpClient(HttpLimits limits) : limits(limits) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, Callback callback) {
    if (!worker)
        worker = std::make_unique<Worker>(limits);
    callbacks.push_back(std::move(callback));
    worker->submit(std::move(request));
}

void HttpClient::deliverOne() {
    if (idle())
        return;
    if (const auto reply = worker->takeReply())
        if (const Callback callback = takeFront(callbacks))
            callback(*reply);
}

void HttpClient::awaitReply() {
    if (!idle())
        worker->awaitReply();
}

} // namespace engine
