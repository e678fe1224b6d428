#pragma once

#include <httplib.h>

namespace service {

/// Serves one function over HTTP, one request to a connection. Every failure is answered with {"error": reason}.
class HttpServer : private httplib::Server {
public:
    /// Returns the JSON of a reply or throws a Refusal. The request's target comes without its query.
    using Answer = std::function<std::string(const httplib::Request&)>;

    explicit HttpServer(Answer answer);

    /// Returns the port, which is a free one when 0 was asked for.
    int open(const std::string& address, int port);
    void serve() { listen_after_bind(); }

private:
    bool process_and_close_socket(socket_t socket) override;
};

} // namespace service
