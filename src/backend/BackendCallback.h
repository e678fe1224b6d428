#pragma once

#include "backend/Json.h"

#include <functional>

struct TUserProfile;

/// How an operation reports: at most once, on the main thread. A callback may be empty, and one that can outlive its
/// owner must guard itself. What it is handed lasts for the call only.
namespace BackendCallback {

using Done = std::function<void(bool ok)>;
/// The reply is null on failure.
using Document = std::function<void(bool ok, const Json& reply)>;
/// The profile is null on failure.
using Profile = std::function<void(bool ok, const TUserProfile* profile)>;
/// The count is -1 on failure.
using Count = std::function<void(bool ok, long count)>;
/// Called in place of a write's callback when the service refuses the write because the document is gone (404) or
/// has moved on (409): an answer, unlike a failure that leaves open whether the write was stored.
using Refused = std::function<void()>;

} // namespace BackendCallback

// What a pending request of each family holds for its caller: the callback of the shape that its operation reports
// with. An operation fills that one only, and the request's reply handler calls it.

struct BackendSDKUserRequestCallbacks {
    BackendCallback::Done done;
    BackendCallback::Profile profile;
    BackendCallback::Document document;
    BackendCallback::Count count;
};

struct BackendSDKDataRequestCallbacks {
    BackendCallback::Done done;
    BackendCallback::Document document;
    BackendCallback::Count count;
};

struct BackendSDKScriptRequestCallbacks {
    BackendCallback::Document document;
};

struct BackendSDKDeviceRequestCallbacks {
    BackendCallback::Done done;
};
