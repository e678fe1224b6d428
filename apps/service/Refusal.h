#pragma once

#include <stdexcept>
#include <string>

namespace service {

enum class Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Timeout = 408,
    Conflict = 409,
    LengthRequired = 411,
    TooLarge = 413,
    TooMany = 429,
    Failure = 500,
    Unavailable = 503,
};

/// Ends a request: whatever it has changed is rolled back, and the client is told the reason.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}

    Status status;
};

inline void require(bool condition, Status status, const std::string& reason) {
    if (!condition)
        throw Refusal(status, reason);
}

} // namespace service
