#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    /// Whole lines, "Name:value", sent as they stand and in this order.
    std::vector<std::string> headers;
    std::string body;
};

struct HttpReply {
    /// 0 when no whole reply arrived.
    int status = 0;
    std::string body;
};

struct HttpLimits {
    std::chrono::milliseconds connectTime = std::chrono::seconds(10);
    std::chrono::milliseconds totalTime = std::chrono::seconds(30);
    std::size_t replyBytes = 8 << 20;
};

/// Performs requests one after another, in the order sent, on a worker thread, so that a read always sees the
/// write sent before it. Everything here is called, and calls back, on the main thread.
class HttpClient {
public:
    using Callback = std::function<void(const HttpReply&)>;

    HttpClient();
    explicit HttpClient(HttpLimits limits);
    /// Gives requests under way a moment to leave, abandons the rest and calls nobody back.
    ~HttpClient();

    /// A request without a URL, or with a line break in a header, fails without touching the network.
    void send(HttpRequest request, Callback callback);

    /// Hands the oldest reply, if it has arrived, to its callback.
    void deliverOne();

    /// Blocks until the oldest request, if there is one, has its reply.
    void awaitReply();

    /// Whether every request sent has had its callback.
    bool idle() const { return callbacks.empty(); }

private:
    class Worker;

    HttpLimits limits;
    std::deque<Callback> callbacks;
    std::unique_ptr<Worker> worker;
};

} // namespace engine
