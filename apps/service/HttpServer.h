#pragma once

#include <httplib.h>

#include <memory>

namespace service {

/// Serves one function over HTTP, one request to a connection. Every failure is answered with {"error": reason}.
///
/// One thread gathers every request whole, head and body, before any worker sees it, and writes every reply, so a
/// client that sends or reads slowly, or not at all, holds no worker: it only runs out of time. What waits for a worker
/// and what waits to be read are bounded, and a request whose client has gone is dropped unanswered.
class HttpServer : private httplib::Server {
public:
    /// Returns the JSON of a reply or throws a Refusal. The request's target comes without its query.
    using Answer = std::function<std::string(const httplib::Request&)>;
    /// What a request costs, and whose it is. Each kind runs apart from the others, so that a flood of one can't delay
    /// the rest, and within a kind each share takes its turn and holds its own places, so that a flood waits behind
    /// itself.
    struct Work {
        enum class Kind { Quick, Searching, Hashing } kind = Kind::Quick;
        /// Such as the account the request is for; empty when it is nobody's yet, which is the address's share then.
        std::string share;
    };
    /// Given the request's method, path, headers, body and address, as they arrived, with the path decoded as it is
    /// routed; its query is not parsed.
    using WorkOf = std::function<Work(const httplib::Request& arrival)>;

    HttpServer(Answer answer, WorkOf workOf);
    ~HttpServer();

    /// Returns the port, which is a free one when 0 was asked for. Throws a one-line reason.
    int open(const std::string& address, int port);
    /// Runs until the process ends.
    void serve();

private:
    class Connections;
    class Lane;

    /// The reply to one whole request, status line to body.
    std::string serveOne(const std::string& request, const std::string& remoteAddress, int remotePort);

    Lane& laneFor(Work::Kind kind) const;

    WorkOf workOf;
    int listener = -1;
    std::unique_ptr<Lane> quick, searching, hashing;
};

} // namespace service
