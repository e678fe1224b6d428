/*
 * Speaks to the service over a bare TCP socket, so that a test decides which bytes are sent and
 * how fast replies are read. Received bytes pile up in `received`, and heard() returns all of them
 * each time, not just the new ones.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

RawConnection::RawConnection(const ServiceProcess& service, const std::string& from, int receiveBytes)
    : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Port 0 lets the kernel pick a free one, so many connections can share an address.
    sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    // Set before connecting, because the window offered to the service is settled then.
    if (receiveBytes > 0)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes);
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(std::stoi(service.url().substr(service.url().rfind(':') + 1))),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("can't connect from " + from);
}

RawConnection::~RawConnection() {
    close();
}

void RawConnection::send(std::string_view bytes) const {
    ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::pair<std::string, bool> RawConnection::heard(size_t atMost) {
    char bytes[4096];
    for (size_t read = 0; read < atMost && !closed;) {
        // Takes only what has already arrived. With `atMost` at 5000, the calls ask for 4096 bytes
        // and then for the 904 left.
        const ssize_t count = recv(socket, bytes, std::min(sizeof bytes, atMost - read), MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // No read follows a close, so this keeps its value from then on.
        reset = count < 0 && errno == ECONNRESET;
        closed = count <= 0; // ended, or reset
        if (count > 0) {
            received.append(bytes, count);
            read += count;
        }
    }
    return {received, closed};
}

void RawConnection::close() {
    // Forgetting the descriptor lets close() be called again, and the destructor after it.
    if (socket >= 0)
        ::close(std::exchange(socket, -1));
}
