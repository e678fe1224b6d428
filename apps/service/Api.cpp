/*
 * Turns an HTTP request into a JSON reply. `answer` has `verify` check the key, signature and
 * Date, then sends logins and creations straight to `Accounts`, which opens its own transactions,
 * and runs everything else through `route` inside a single one. `Call` carries the part of the
 * path not yet routed, and each routing step takes its piece off the left. `workOf` stands apart:
 * it sorts a request by cost and share without verifying it.
 */
#include "Api.h"

#include "Crypto.h"
#include "DeviceClock.h"
#include "Documents.h"
#include "Expiry.h"
#include "Pushes.h"
#include "Refusal.h"

#include <charconv>

namespace service {
namespace {

constexpr const char* done = "{}";
constexpr const char *loginPath = "/v1/account/login", *createPath = "/v1/account/create";

// Must match what the client signs byte for byte. A GET signs its method, Date and target, one to
// a line; other methods put the MD5 of the body and a fixed content type after the method. The
// target includes the query string, so parameters are signed too.
std::string stringToSign(const httplib::Request& request) {
    std::string text = request.method + '\n';
    if (request.method != "GET")
        text += crypto::md5(request.body) + "\napplication/json\n";
    return text + request.get_header_value("Date") + '\n' + request.target;
}

std::string numberReply(std::string_view name, int64_t number) {
    JsonObject reply;
    reply.set(name, number);
    return reply.json();
}

Accounts::Authorization authorizationOf(const httplib::Request& login) {
    return Accounts::authorizationOf(JsonObject::parse(login.body).text("Authorization"));
}

[[noreturn]] void unknownOperation() {
    throw Refusal(Status::NotFound, "no such operation");
}

} // namespace

/// A request whose path is consumed from the left as it is routed.
class Api::Call {
public:
    // `path` is a view into the request's own string, so a `Call` must not outlive its request.
    Call(const httplib::Request& request, std::optional<std::chrono::seconds> clockOffset)
        : request(request), clockOffset(clockOffset), path(request.path) {}

    // Takes the prefix off only when it matches, so a failed test leaves the path whole for the
    // next one.
    bool enters(std::string_view prefix) {
        if (!path.starts_with(prefix))
            return false;
        path.remove_prefix(prefix.size());
        return true;
    }

    // Stops before the slash and leaves it: "matches/create" gives "matches" and keeps "/create",
    // which is why the routes after it begin with a slash. Without a slash it takes all that is
    // left.
    std::string takeSegment() {
        std::string segment(path.substr(0, path.find('/')));
        path.remove_prefix(segment.size());
        return segment;
    }

    bool is(std::string_view method, std::string_view rest) const { return request.method == method && path == rest; }
    // The method is compared first, so a request with another method loses nothing of its path.
    bool enters(std::string_view method, std::string_view prefix) { return request.method == method && enters(prefix); }
    bool isUpdate() const { return is("POST", "/update") || is("PUT", "/update"); }
    // A POST lays the sent members over the stored ones, and a PUT replaces them.
    bool merges() const { return request.method == "POST"; }

    JsonObject body() const { return JsonObject::parse(request.body); }
    std::string token() const { return request.get_header_value("X-Backend-SessionToken"); }
    const std::string& address() const { return request.remote_addr; }
    Query query() const { return parseQuery(request.get_param_value("query")); }
    std::string parameter(const std::string& name) const { return request.get_param_value(name); }

    Search search() const {
        require(request.get_param_value("sort").empty(), Status::BadRequest, "sorting is not supported");
        const int64_t limit = number("limit");
        // A limit that is missing or 0 means a full page, and a larger one is cut to a page rather
        // than refused.
        return {query(), limit > 0 ? std::min(limit, Search::maxPage) : Search::maxPage, number("skip")};
    }

private:
    int64_t number(const std::string& name) const {
        const std::string text = request.has_param(name) ? request.get_param_value(name) : "0";
        // Unsigned 32 bits refuse a minus sign and anything from 4294967296 up, and what passes
        // always fits the `int64_t`.
        uint32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Parsing stops at the first character that is no digit, so "12a" ends at "a" and is
        // refused, as is an empty value. When all is read, `end` points at the string's
        // terminating zero.
        require(error == std::errc() && *end == '\0', Status::BadRequest, name + " is not a count");
        return value;
    }

    const httplib::Request& request;

public:
    /// How far the signed Date is ahead of the service's clock; nothing for a request that isn't signed.
    const std::optional<std::chrono::seconds> clockOffset;

private:
    std::string_view path;
};

std::string Api::answer(const httplib::Request& request) {
    // Comes first, so nothing is routed or written for a request that fails the checks.
    Call call(request, verify(request));
    if (!call.enters("/v1"))
        unknownOperation();
    if (call.is("POST", "/account/login"))
        return JsonObject{
            {"session_token", accounts.login(authorizationOf(request), request.remote_addr, *call.clockOffset,
                                             request.get_header_value("X-Backend-Signature"))}}
            .json();
    if (call.is("POST", "/account/create"))
        return accounts.create(call.body(), request.remote_addr).json();
    return database.transact([&] { return route(call); });
}

HttpServer::Work Api::workOf(const httplib::Request& arrival) const {
    using Kind = HttpServer::Work::Kind;
    // There is no account yet to count this by, so the share is empty.
    if (arrival.path == createPath)
        return {Kind::Hashing, {}};
    if (arrival.path == loginPath) {
        try {
            const Accounts::Authorization login = authorizationOf(arrival);
            // A login by session token hashes nothing.
            return {login.kind == "session_token" ? Kind::Quick : Kind::Hashing, accounts.shareOf(login)};
        } catch (const std::exception&) {
            return {Kind::Quick, {}}; // refused at its turn
        }
    }
    // The endings cover accounts and every collection alike.
    const bool searches = arrival.path.ends_with("/search") || arrival.path.ends_with("/count");
    return {searches ? Kind::Searching : Kind::Quick,
            accounts.shareOf(arrival.get_header_value("X-Backend-SessionToken"))};
}

std::optional<std::chrono::seconds> Api::verify(const httplib::Request& request) const {
    require(crypto::sameSecret(request.get_header_value("X-Backend-ApiKey"), settings.apiKey), Status::Unauthorized,
            "the API key is missing or wrong");
    // Having no offset also tells `accountOf` to skip the comparison with the session's zone.
    if (request.method == "DELETE")
        return std::nullopt; // clients don't sign these
    const std::string signature = crypto::hmacSha1(settings.apiSecret, stringToSign(request));
    require(crypto::sameSecret(request.get_header_value("X-Backend-Signature"), signature), Status::Unauthorized,
            "the signature is missing or wrong");
    // Read only after the signature has matched, because the signature covers the Date.
    const auto offset = DeviceClock::offsetOf(request.get_header_value("Date"));
    require(offset.has_value(), Status::BadRequest, "the Date is missing or not a date");
    // A session knows its device's zone, and is held to it when it is routed.
    require(DeviceClock::isPlausible(*offset), Status::Unauthorized,
            "the Date is too far from the service's clock: the request is old, or the device's clock is wrong");
    return offset;
}

std::string Api::route(Call& call) {
    if (call.is("POST", "/device/register"))
        return call.body().json(); // acknowledged and forgotten: pushes wait by account
    // Stands before `accountOf`, which would refuse a token whose session has ended. A logout
    // without a token falls through to it and is refused there.
    if (call.is("POST", "/account/logout") && !call.token().empty()) {
        accounts.logout(call.token()); // a session that has ended already is no obstacle
        return done;
    }

    // Everything below needs a session, and works for the account found here, not for one that the
    // request names.
    const std::string account = accounts.accountOf(call.token(), call.clockOffset);
    // Once a prefix is taken off, the branch has to return, since the tests further down expect
    // the whole path.
    if (call.enters("/account"))
        return routeAccount(call, account);
    if (call.enters("/data/"))
        return routeData(call, account);
    if (call.is("POST", "/run/getactualversion"))
        return numberReply("ver", 0);
    if (call.is("POST", "/run/removeoldmatches"))
        return removeOldMatches(database, account).json();
    if (call.is("POST", "/push/collect"))
        return pushes::collect(database, account);
    unknownOperation();
}

std::string Api::routeAccount(Call& call, const std::string& account) {
    if (call.is("GET", "/me"))
        return accounts.get(account).json();
    if (call.isUpdate())
        return accounts.updateProfile(account, call.body(), call.merges()).json();
    if (call.is("GET", "/search"))
        return search(database, Accounts::scope(), call.search());
    if (call.is("GET", "/count"))
        return numberReply("count", count(database, Accounts::scope(), call.query()));
    unknownOperation();
}

// For "matches/get/abc" the collection is "matches", "/get/" is then taken off, and "abc" is the
// id. An unknown collection is refused before the operation is looked at.
std::string Api::routeData(Call& call, const std::string& account) {
    Documents documents(database, room, collectionNamed(call.takeSegment()), account, call.address());
    if (call.is("POST", "/create"))
        return documents.create(call.body()).json();
    if (call.enters("GET", "/get/"))
        return documents.get(call.takeSegment()).json();
    if (call.isUpdate())
        return documents.update(call.body(), call.merges()).json();
    if (call.is("GET", "/search"))
        return search(database, documents.scope(), call.search());
    if (call.is("GET", "/count"))
        return numberReply("count", count(database, documents.scope(), call.query()));
    if (call.enters("DELETE", "/delete/")) {
        documents.remove(call.takeSegment(), call.parameter("remover"));
        return done;
    }
    unknownOperation();
}

} // namespace service
