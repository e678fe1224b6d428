#pragma once

#include "Accounts.h"
#include "Database.h"
#include "HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <optional>

namespace service {

struct Settings {
    std::string apiKey;
    std::string apiSecret;
    bool trustFacebook = false;
    Room::Bounds bounds;
};

/// The REST interface: checks a request's key, signature and session, and runs it as one transaction.
class Api {
public:
    Api(Database& database, Settings settings)
        : database(database), settings(std::move(settings)), room(database, this->settings.bounds),
          accounts(database, room, this->settings.trustFacebook) {}

    /// The JSON of a successful reply; anything else is a Refusal.
    std::string answer(const httplib::Request& request);

    /// Requests that hash passwords, and searches, are costlier than the rest. The share of a request is its account's,
    /// or for a login by password, its name's.
    HttpServer::Work workOf(const httplib::Request& arrival) const;

private:
    class Call;

    /// Refuses a request whose key or signature is wrong, or whose date no zone reads as now; gives its clock offset.
    std::optional<std::chrono::seconds> verify(const httplib::Request& request) const;
    std::string route(Call& call);
    std::string routeAccount(Call& call, const std::string& account);
    std::string routeData(Call& call, const std::string& account);

    Database& database;
    Settings settings;
    Room room;
    Accounts accounts;
};

} // namespace service
