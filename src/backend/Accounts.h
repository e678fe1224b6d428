#pragma once

#include "backend/Json.h"

#include <string>

/// The ways to sign in to an account: the kinds' names under "type", and each kind's own members beside it.
struct TCredentials {
    Json document = Json::object().set("type", Json::array());
};

/// An account about to be created.
struct TUser {
    Json document = Json::object().set("profile", Json::object());
    TCredentials credentials;

    std::string toJson() const { return Json(document).set("credentials", credentials.document).dump(); }
};

/// An account as the backend returns it.
struct TUserProfile {
    Json document = Json::object().set("profile", Json::object());

    std::string id() const { return document.text("_id"); }
    /// "name" and "char".
    const Json& profile() const { return document["profile"]; }
};
