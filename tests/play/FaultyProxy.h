#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

enum class Fault {
    None,
    DropRequest, ///< the service never hears of it
    DropReply,   ///< the service acts, but the client hears nothing
    Answer500,   ///< in place of the service
    Delay,       ///< the client gives up, and the request arrives after the client's next one
    Kill,        ///< the service acts, and the game is killed before the reply arrives
};

/// A bad network between one device and the service.
class FaultyProxy {
public:
    /// Decides on a request by its first line, such as "PUT /v1/data/matches/update HTTP/1.1".
    using Policy = std::function<Fault(std::string_view request)>;

    /// `kill` ends the game at once, from the proxy's thread, for Fault::Kill.
    explicit FaultyProxy(const std::string& serviceUrl, std::function<void()> kill = {});
    ~FaultyProxy();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    void setPolicy(Policy chosen);
    /// Before the policy: the next request that is a POST, a PUT or a DELETE to a path holding `fragment` meets
    /// `fault`, once. An empty fragment takes it back.
    void spoilNextWrite(std::string fragment, Fault fault);
    /// After the next write and before the policy: requests whose first line holds `fragment` never reach the
    /// service, the next `count` of them or, for -1, all until called again with an empty fragment.
    void cutOff(std::string fragment, int count = -1);

private:
    std::string answer(const std::string& request);
    std::string forward(const std::string& request) const;

    int servicePort;
    int port = 0;
    int listener;
    std::function<void()> kill;
    std::mutex mutex;
    Policy policy;
    std::string nextWrite;
    Fault nextWriteFault = Fault::None;
    std::string cut;
    int cutsLeft = 0;
    std::string delayed;
    std::thread thread;
};

/// Holds the first request whose first line holds `path` until `meanwhile` has run, on the proxy's thread.
FaultyProxy::Policy holdFirst(std::string_view path, std::function<void()> meanwhile);
