#include "backend/BackendSDKScript.h"

#include "backend/BackendSDKUser.h"
#include "backend/Encoding.h"
#include "backend/Replies.h"

#include <utility>

void BackendSDKScript::run(std::string_view script, const Json& parameters, BackendCallback::Document callback) {
    const BackendRequest request{.path = "/run/" + percentEncoded(script),
                                 .body = parameters.dump(),
                                 .sessionToken = BackendSDKUser::getSessionToken()};
    request.post(replies::logged(replies::objectOrArray(std::move(callback))));
}
