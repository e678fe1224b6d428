#pragma once

#include "support/ServiceProcess.h"

#include <cstdint>
#include <string>
#include <utility>

/// A connection to the service that a test feeds by hand, from a loopback address of its choice.
class RawConnection {
public:
    /// `receiveBytes`, when not 0, keeps what the kernel takes in for this side small, as a client that reads nothing
    /// shows it.
    explicit RawConnection(const ServiceProcess& service, const std::string& from = "127.0.0.1", int receiveBytes = 0);
    RawConnection(RawConnection&& other) noexcept
        : socket(std::exchange(other.socket, -1)), received(std::move(other.received)), closed(other.closed),
          reset(other.reset) {}
    RawConnection& operator=(RawConnection&&) = delete;
    ~RawConnection();

    void send(std::string_view bytes) const;
    /// What the service has sent so far, and whether it has closed the connection. Reads `atMost` bytes more, as a
    /// client on a slow line does.
    std::pair<std::string, bool> heard(size_t atMost = SIZE_MAX);
    /// Whether the service ended the connection with a reset, which tells a client that its reply was cut short.
    bool wasReset() const { return reset; }
    /// As a client that gives up.
    void close();

private:
    int socket;
    std::string received;
    bool closed = false, reset = false;
};
