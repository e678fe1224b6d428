#include "HttpServer.h"

#include "Json.h"
#include "Refusal.h"

#include <iostream>

namespace service {
namespace {

constexpr size_t maxBodyBytes = 64 * 1024, maxRequestBytes = 16 * 1024 * 1024;
constexpr const char* jsonType = "application/json";

/// A connection with a bound on what it may send, which the library lacks, and with the query lifted out of the
/// request line: the library takes 8 KiB there, and a search for 500 favourites needs 27.
class RequestStream : public httplib::Stream {
public:
    explicit RequestStream(Stream& socket) : inner(socket) {}

    const std::string& query() const { return liftedQuery; }

    ssize_t read(char* bytes, size_t size) override {
        if (!inRequestLine)
            return readBounded(bytes, size);
        ssize_t count = readBounded(bytes, 1);
        if (count == 1 && *bytes == '?')
            while ((count = readBounded(bytes, 1)) == 1 && *bytes != ' ' && *bytes != '\n')
                liftedQuery += *bytes;
        inRequestLine = count == 1 && *bytes != '\n';
        return count;
    }

    ssize_t write(const char* bytes, size_t size) override { return inner.write(bytes, size); }
    bool is_readable() const override { return inner.is_readable(); }
    bool is_writable() const override { return inner.is_writable(); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { inner.get_remote_ip_and_port(ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { inner.get_local_ip_and_port(ip, port); }
    socket_t socket() const override { return inner.socket(); }

private:
    ssize_t readBounded(char* bytes, size_t size) {
        const ssize_t count = received < maxRequestBytes ? inner.read(bytes, size) : -1;
        received += std::max<ssize_t>(count, 0);
        return count;
    }

    Stream& inner;
    std::string liftedQuery;
    size_t received = 0;
    bool inRequestLine = true;
};

void refuse(httplib::Response& response, Status status, std::string_view reason) {
    response.status = static_cast<int>(status);
    response.set_content(JsonObject{{"error", reason}}.json(), jsonType);
}

void respond(const HttpServer::Answer& answer, const httplib::Request& request, httplib::Response& response) {
    try {
        require(request.body.size() <= maxBodyBytes, Status::TooLarge, "the body is too large");
        response.set_content(answer(request), jsonType);
    } catch (const Refusal& refusal) {
        refuse(response, refusal.status, refusal.what());
    } catch (const std::exception& failure) {
        std::cerr << "quadrello-service: " << failure.what() << '\n';
        refuse(response, Status::Failure, "the service failed");
    }
}

/// Gives a reason to the refusals that the library makes by itself.
void explain(const httplib::Request&, httplib::Response& response) {
    const Status status{response.status};
    if (response.body.empty())
        refuse(response, status, status == Status::TooLarge ? "the body is too large" : "the request is malformed");
}

/// The library's default would let a second service share the port and take half of the requests.
void reuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace

HttpServer::HttpServer(Answer answer) {
    const Handler handler = [answer = std::move(answer)](const auto& request, auto& response) {
        respond(answer, request, response);
    };
    Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
    set_error_handler(Handler(explain));
    set_payload_max_length(maxBodyBytes);
    set_socket_options(reuseAddressOnly);
    set_tcp_nodelay(true);
}

int HttpServer::open(const std::string& address, int port) {
    const int bound = port == 0 ? bind_to_any_port(address) : bind_to_port(address, port) ? port : -1;
    if (bound < 0)
        throw std::runtime_error("can't listen on " + address + ':' + std::to_string(port));
    ::listen(svr_sock_, SOMAXCONN); // the library lets only five connections wait
    return bound;
}

bool HttpServer::process_and_close_socket(socket_t socket) {
    const auto serveOne = [this](httplib::Stream& connection) {
        RequestStream stream(connection);
        bool closed = false;
        return process_request(stream, true, closed, [&](httplib::Request& request) {
            httplib::detail::parse_query_text(stream.query(), request.params);
            request.headers.erase("Content-Encoding"); // a small body must not unpack into a huge one
            request.ranges.clear();
        });
    };
    const bool served =
        httplib::detail::process_client_socket(socket, read_timeout_sec_, 0, write_timeout_sec_, 0, serveOne);
    httplib::detail::close_socket(socket);
    return served;
}

} // namespace service
