#pragma once

#include "engine/HttpClient.h"

#include <stop_token>

namespace engine {

/// Performs one request and blocks until it ends, runs into a limit or is told to stop. Redirects are not followed,
/// nothing is retried, and a server's certificate is verified.
HttpReply performTransfer(const HttpRequest& request, const HttpLimits& limits, std::stop_token stop);

} // namespace engine
