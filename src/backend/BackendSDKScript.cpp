#include "backend/BackendSDKScript.h"

#include "backend/BackendSDKUser.h"
#include "backend/Encoding.h"
#include "backend/Replies.h"

#include <utility>

void BackendSDKScript::run(std::string_view script, const Json& parameters, BackendCallback::Document callback) {
    const BackendRequest request{.path = "/run/" + percentEncoded(script),
                                 .body = parameters.dump(),
                                 .sessionToken = BackendSDKUser::getSessionToken()};
    const BackendSDKScriptRequestCallbacks handler{.document = std::move(callback)};
    request.post(replies::logged(replies::objectOrArray(handler.document)));
}
