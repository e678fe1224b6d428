/*
 * Turns a request's path, query, body and tokens into an HTTP request and hands it to the engine's
 * client, which gets the reply handler. POST and PUT share upload, which sends the body as JSON,
 * while GET and DELETE send the query in the URL and no body. The signature is computed from the
 * same date string and path that are sent.
 */
#include "backend/BackendRequest.h"

#include "backend/BackendCrypto.h"
#include "backend/BackendSDK.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/chrono.h>

#include <ctime>
#include <utility>

namespace {

constexpr const char* jsonType = "application/json";

// Each name ends in its colon, because headerLines joins name and value with nothing between.
constexpr const char* apiKeyHeader = "X-Backend-ApiKey:";
constexpr const char* signatureHeader = "X-Backend-Signature:";
constexpr const char* sessionHeader = "X-Backend-SessionToken:";
constexpr const char* dateHeader = "Date:";

/// The lines of those headers that have a value.
std::vector<std::string> headerLines(std::initializer_list<std::pair<const char*, std::string>> headers) {
    // Leaving out empty values lets callers list every possible header: without a session token,
    // for instance, no session line is sent.
    std::vector<std::string> lines;
    for (const auto& [name, value] : headers)
        if (!value.empty())
            lines.push_back(name + value);
    return lines;
}

} // namespace

std::string BackendRequest::getCurrentDate() {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr)));
}

void BackendRequest::get(ReplyHandler onReply) const {
    logCall();
    const std::string& key = BackendSDK::getApiKey();
    // The date is taken once and used for both signature and header; a second call could fall in
    // the next second and no longer match what was signed.
    const std::string date = getCurrentDate();
    const std::string signature = BackendCrypto::sign(key, BackendSDK::getSecret(), date, "GET", signedPath());
    const auto headers = headerLines(
        {{apiKeyHeader, key}, {dateHeader, date}, {sessionHeader, sessionToken}, {signatureHeader, signature}});
    engine::http().send({"GET", url(query), headers, {}}, std::move(onReply));
}

void BackendRequest::post(ReplyHandler onReply) const {
    upload("POST", std::move(onReply));
}

void BackendRequest::put(ReplyHandler onReply) const {
    upload("PUT", std::move(onReply));
}

void BackendRequest::del(ReplyHandler onReply) const {
    logCall();
    const auto headers = headerLines(
        {{apiKeyHeader, BackendSDK::getApiKey()}, {dateHeader, getCurrentDate()}, {sessionHeader, sessionToken}});
    engine::http().send({"DELETE", url(query), headers, {}}, std::move(onReply));
}

void BackendRequest::upload(const std::string& method, ReplyHandler onReply) const {
    logCall();
    engine::http().send(signedUpload(method), std::move(onReply));
}

engine::HttpRequest BackendRequest::signedUpload(const std::string& method) const {
    const std::string& key = BackendSDK::getApiKey();
    std::string date;
    std::string signature;
    // Without a body, date and signature stay empty, so headerLines drops both lines.
    if (!body.empty()) {
        date = getCurrentDate();
        signature = BackendCrypto::sign(key, BackendSDK::getSecret(), body, jsonType, date, method, signedPath());
    }
    const auto headers = headerLines({{apiKeyHeader, key},
                                      {"Content-Type:", jsonType},
                                      {signatureHeader, signature},
                                      {dateHeader, date},
                                      {"Authorization:", authorization},
                                      {sessionHeader, sessionToken},
                                      {"gameid:", gameId}});
    return {method, url(), headers, body};
}

void BackendRequest::logCall() const {
    // Logs the path alone, without the query, the session token or the ending that signedPath
    // adds.
    engine::log("[Api Call] - " + path);
}

std::string BackendRequest::signedPath() const {
    // Both the signature and the URL take the path from here, so a change to its form reaches the
    // two together.
    return "/" + BackendSDK::getApiVersion() + path + secretPathEnd;
}

std::string BackendRequest::url(const std::string& queryText) const {
    const std::string& server = BackendSDK::getApiServerUrl();
    // With no server configured the whole URL is empty, rather than a path without a host.
    if (server.empty())
        return {};
    return server + signedPath() + (queryText.empty() ? "" : "?" + queryText);
}
