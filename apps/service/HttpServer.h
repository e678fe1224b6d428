#pragma once

#include <httplib.h>

#include <memory>

namespace service {

/// Serves one function over HTTP, one request to a connection. Every failure is answered with {"error": reason}.
///
/// One thread gathers every request whole, head and body, before any worker sees it, and writes every reply, so a
/// client that sends or reads slowly, or not at all, holds no worker: it only runs out of time.
class HttpServer : private httplib::Server {
public:
    /// Returns the JSON of a reply or throws a Refusal. The request's target comes without its query.
    using Answer = std::function<std::string(const httplib::Request&)>;
    /// Whether a request to that path is costly enough to run apart, so that a flood of it can't delay the rest.
    using IsCostly = std::function<bool(std::string_view path)>;

    HttpServer(Answer answer, IsCostly isCostly);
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

    IsCostly isCostly;
    int listener = -1;
    std::unique_ptr<Lane> quick, costly;
};

} // namespace service
