#include "backend/Replies.h"

#include "backend/Accounts.h"
#include "engine/Log.h"

#include <fmt/core.h>

#include <utility>

namespace replies {

namespace {

constexpr int httpOk = 200, httpNotFound = 404, httpConflict = 409;

Handler document(bool (*hasShape)(const Json&), BackendCallback::Document callback) {
    return [hasShape, callback = std::move(callback)](const engine::HttpReply& reply) {
        const Json body = reply.status == httpOk ? Json::parse(reply.body) : Json();
        if (hasShape(body))
            report(callback, true, body);
        else
            report(callback, false, Json());
    };
}

} // namespace

void log(int status, std::string_view text) {
    engine::log(fmt::format("[Api Response] - {} {}", status, text));
}

Handler logged(Handler handler) {
    return [handler = std::move(handler)](const engine::HttpReply& reply) {
        log(reply.status, reply.body);
        handler(reply);
    };
}

Handler status(BackendCallback::Done callback) {
    return
        [callback = std::move(callback)](const engine::HttpReply& reply) { report(callback, reply.status == httpOk); };
}

Handler removal(BackendCallback::Done callback, BackendCallback::Refused refused) {
    return [callback = std::move(callback), refused = std::move(refused)](const engine::HttpReply& reply) {
        if (refused && reply.status == httpNotFound)
            return refused();
        report(callback, reply.status == httpOk || reply.status == httpNotFound);
    };
}

Handler object(BackendCallback::Document callback, BackendCallback::Refused refused) {
    Handler handler = document([](const Json& body) { return body.isObject(); }, std::move(callback));
    if (!refused)
        return handler;
    return [handler = std::move(handler), refused = std::move(refused)](const engine::HttpReply& reply) {
        if (reply.status == httpNotFound || reply.status == httpConflict)
            refused();
        else
            handler(reply);
    };
}

Handler array(BackendCallback::Document callback) {
    return document([](const Json& body) { return body.isArray(); }, std::move(callback));
}

Handler objectOrArray(BackendCallback::Document callback) {
    return document([](const Json& body) { return body.isObject() || body.isArray(); }, std::move(callback));
}

Handler profile(BackendCallback::Profile callback) {
    return object([callback = std::move(callback)](bool ok, const Json& body) {
        const TUserProfile account{body};
        report(callback, ok, ok ? &account : nullptr);
    });
}

Handler count(BackendCallback::Count callback) {
    return object([callback = std::move(callback)](bool ok, const Json& body) {
        report(callback, ok, ok ? body.integer("count") : -1);
    });
}

} // namespace replies
