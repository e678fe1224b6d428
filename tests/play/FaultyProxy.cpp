/*
 * Stands between a game and the service as a one-connection-at-a-time HTTP relay on a loopback
 * port that the system picks. Its thread reads a request until it is whole, lets answer choose a
 * fault, and sends back the service's reply, a 500 or nothing before closing. The setters run on
 * the caller's thread and share one mutex with answer, so a setting never changes in the middle of
 * a request.
 */
#include "play/FaultyProxy.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* serverError = "HTTP/1.1 500 Failure\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

struct Loopback {
    explicit Loopback(int port) : address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}} {}
    sockaddr* generic() { return reinterpret_cast<sockaddr*>(&address); }

    sockaddr_in address;
    socklen_t size = sizeof address;
};

int newSocket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// False at the end of the stream or on an error; a count of -1 then appends nothing.
bool receiveMore(int connection, std::string& text) {
    std::array<char, 16384> bytes;
    const ssize_t count = recv(connection, bytes.data(), bytes.size(), 0);
    text.append(bytes.data(), std::max<ssize_t>(count, 0));
    return count > 0;
}

// A request without Content-Length is whole at its blank line. With a blank line found at 100 and
// a length of 5, it takes 100 + 4 + 5 = 109 bytes. A Content-Length found after the blank line
// belongs to the body and is ignored.
bool isWhole(const std::string& request) {
    constexpr std::string_view lengthHeader = "Content-Length:", blankLine = "\r\n\r\n";
    const size_t headEnd = request.find(blankLine), length = request.find(lengthHeader);
    const size_t bodySize =
        length < headEnd && headEnd != request.npos ? std::stoul(request.substr(length + lengthHeader.size())) : 0;
    return headEnd != request.npos && request.size() >= headEnd + blankLine.size() + bodySize;
}

} // namespace

FaultyProxy::FaultyProxy(const std::string& serviceUrl, std::function<void()> kill)
    : servicePort(std::stoi(serviceUrl.substr(serviceUrl.rfind(':') + 1))), listener(newSocket()),
      kill(std::move(kill)) {
    // Port 0 has the system choose a free one, which getsockname then reads back for url().
    Loopback own(0);
    if (bind(listener, own.generic(), own.size) || listen(listener, 8) ||
        getsockname(listener, own.generic(), &own.size))
        throw std::runtime_error("can't listen on loopback");
    port = ntohs(own.address.sin_port);
    thread = std::thread([this] {
        for (int client; (client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; close(client)) {
            std::string request;
            while (!isWhole(request) && receiveMore(client, request)) {
            }
            const std::string reply = isWhole(request) ? answer(request) : "";
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
    });
}

FaultyProxy::~FaultyProxy() {
    // Wakes the thread from accept4, whose failure ends its loop. The listener is closed only
    // after the join, so that its number can't be reused while the thread still holds it.
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
}

void FaultyProxy::setPolicy(Policy chosen) {
    const std::scoped_lock lock(mutex);
    policy = std::move(chosen);
}

void FaultyProxy::spoilNextWrite(std::string fragment, Fault fault) {
    const std::scoped_lock lock(mutex);
    nextWrite = std::move(fragment);
    nextWriteFault = fault;
}

void FaultyProxy::cutOff(std::string fragment, int count) {
    const std::scoped_lock lock(mutex);
    cut = std::move(fragment);
    cutsLeft = count;
}

std::string FaultyProxy::answer(const std::string& request) {
    // Held while the request is forwarded and while kill or the policy runs, so neither may call a
    // setter of this same proxy: it would wait for itself.
    const std::scoped_lock lock(mutex);
    const std::string line = request.substr(0, request.find('\r'));
    const bool isWrite = line.starts_with("POST ") || line.starts_with("PUT ") || line.starts_with("DELETE ");
    Fault fault = Fault::None;
    // find("") matches at once, so without the check for empty a withdrawn fragment would spoil
    // every write.
    if (isWrite && !nextWrite.empty() && line.find(nextWrite) != line.npos) {
        fault = nextWriteFault;
        nextWrite.clear();
    } else if (!cut.empty() && cutsLeft != 0 && line.find(cut) != line.npos) {
        fault = Fault::DropRequest;
        // From -1 the count only moves away from 0, so the cut lasts until the fragment is
        // emptied.
        --cutsLeft;
    } else if (policy) {
        fault = policy(line);
    }
    const bool reaches = fault == Fault::None || fault == Fault::DropReply || fault == Fault::Kill;
    const std::string reply = reaches ? forward(request) : "";
    if (fault == Fault::Kill && kill)
        kill();
    // Runs after this request was forwarded, so a delayed A reaches the service behind the B that
    // follows it. If B is delayed too, A goes out and B takes its place. Nobody gets the late
    // reply.
    if (const std::string late = std::exchange(delayed, fault == Fault::Delay ? request : ""); !late.empty())
        forward(late);
    return fault == Fault::None ? reply : fault == Fault::Answer500 ? serverError : "";
}

/// The service closes the connection after its reply. While it is down, the reply is empty.
std::string FaultyProxy::forward(const std::string& request) const {
    const int connection = newSocket();
    std::string reply;
    if (Loopback service(servicePort); connect(connection, service.generic(), service.size) == 0) {
        send(connection, request.data(), request.size(), MSG_NOSIGNAL);
        while (receiveMore(connection, reply)) {
        }
    }
    close(connection);
    return reply;
}

FaultyProxy::Policy holdFirst(std::string_view path, std::function<void()> meanwhile) {
    return [path = std::string(path), meanwhile = std::move(meanwhile)](std::string_view request) mutable {
        // Emptied before it is called, so it runs for the first match only.
        if (request.find(path) != request.npos && meanwhile)
            std::exchange(meanwhile, {})();
        return Fault::None;
    };
}
