#pragma once

#include "support/ServiceProcess.h"

#include <httplib.h>

#include <map>

/// Speaks the service's protocol without the game's client: to play the other side, or to break the rules.
class ServiceClient {
public:
    struct Reply {
        int status = 0;
        std::string body;

        /// The value at a JSON pointer such as "/0/_id": a text as it is, another value as JSON, a missing one empty.
        std::string operator[](const std::string& pointer) const;
        /// That value of each element of the array.
        std::vector<std::string> each(const std::string& pointer) const;
    };

    explicit ServiceClient(const ServiceProcess& service) : url(service.url()) {}
    /// Creates the account NAME@example.org with the nick NAME and the password "secret", and logs in, from the
    /// loopback address `from` when one is given.
    ServiceClient(const ServiceProcess& service, const std::string& name, const std::string& from = "");

    /// Takes a text such as "email|ann@example.org|secret", and keeps `token` and `id` when it is accepted.
    Reply login(const std::string& credentials);
    /// What such a login sends.
    static std::string loginBody(const std::string& credentials);

    /// Paths are those below "/v1".
    Reply get(const std::string& path) const { return send("GET", path, ""); }
    Reply post(const std::string& path, const std::string& body = "{}") const { return send("POST", path, body); }
    Reply put(const std::string& path, const std::string& body) const { return send("PUT", path, body); }
    Reply remove(const std::string& path) const { return send("DELETE", path, ""); }
    /// `where` is "/account" or "/data/COLLECTION", and `paging` such as "&limit=20".
    Reply search(const std::string& where, const std::string& query = "", const std::string& paging = "") const;
    /// The bytes of a signed request, for a test to send as it likes.
    std::string rawRequest(const std::string& method, const std::string& path, const std::string& body) const;

    std::string id;
    std::string token;
    std::map<std::string, std::string> forgedHeaders; ///< sent in place of the honest ones
    std::string date;          ///< signed and sent in place of the current local time, such as "2024-05-07 18:04:09"
    std::string sourceAddress; ///< a loopback address to send from, such as "127.0.0.2"

private:
    Reply send(const std::string& method, const std::string& path, const std::string& body) const;
    httplib::Headers headersOf(const std::string& method, const std::string& path, const std::string& body) const;

    std::string url;
};
