#pragma once

#include "engine/HttpClient.h"

#include <string>

/// One request to the backend: dated, signed and handed to the engine's HTTP client. An empty member is left out.
///
///     BackendRequest{.path = "/account/me", .sessionToken = token}.get(onReply);
struct BackendRequest {
    using ReplyHandler = engine::HttpClient::Callback;

    /// Begins with "/".
    std::string path;
    /// The end of the path, when that is a secret which the log must not show.
    std::string secretPathEnd = {};
    /// For a GET; already encoded.
    std::string query = {};
    /// These three are for a POST or a PUT.
    std::string body = {};
    std::string authorization = {};
    std::string gameId = {};
    std::string sessionToken = {};

    void get(ReplyHandler onReply) const;
    void post(ReplyHandler onReply) const;
    void put(ReplyHandler onReply) const;
    void del(ReplyHandler onReply) const;

    /// A POST or a PUT as it would be sent, for a caller who sends it unlogged.
    engine::HttpRequest signedUpload(const std::string& method) const;

    /// The local time, as in "2013-05-07 18:04:09".
    static std::string getCurrentDate();

private:
    std::string signedPath() const;
    void upload(const std::string& method, ReplyHandler onReply) const;
    void logCall() const;
    /// Empty while no server is set.
    std::string url(const std::string& queryText = {}) const;
};
