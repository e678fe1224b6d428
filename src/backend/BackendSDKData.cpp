#include "backend/BackendSDKData.h"

#include "backend/BackendSDKUser.h"
#include "backend/Encoding.h"
#include "backend/Replies.h"
#include "engine/Log.h"

#include <utility>

using replies::logged;
using replies::report;

namespace {

using Callbacks = BackendSDKDataRequestCallbacks;

BackendRequest requestTo(std::string_view collection, const std::string& operation) {
    return {.path = "/data/" + percentEncoded(collection) + "/" + operation,
            .sessionToken = BackendSDKUser::getSessionToken()};
}

} // namespace

void BackendSDKData::create(std::string_view collection, const Json& entity, Document callback) {
    const Callbacks handler{.document = std::move(callback)};
    if (collection.empty() || entity.isNull())
        return report(handler.document, false, Json());
    BackendRequest request = requestTo(collection, "create");
    request.body = entity.dump();
    request.post(logged(replies::object(handler.document)));
}

void BackendSDKData::get(std::string_view collection, std::string_view id, Document callback, Refused refused) {
    const Callbacks handler{.document = std::move(callback)};
    if (collection.empty() || id.empty())
        return report(handler.document, false, Json());
    requestTo(collection, "get/" + percentEncoded(id))
        .get(logged(replies::object(handler.document, std::move(refused))));
}

void BackendSDKData::update(std::string_view collection, const Json& entity, bool sendAsPost, Document callback,
                            Refused refused) {
    const Callbacks handler{.document = std::move(callback)};
    if (collection.empty() || entity.isNull()) {
        engine::log("Not enought information for updating an entity");
        return report(handler.document, false, Json());
    }
    BackendRequest request = requestTo(collection, "update");
    request.body = entity.dump();
    const auto onReply = logged(replies::object(handler.document, std::move(refused)));
    sendAsPost ? request.post(onReply) : request.put(onReply);
}

void BackendSDKData::remove(std::string_view collection, std::string_view id, Done callback, std::string_view remover,
                            Refused refused) {
    const Callbacks handler{.done = std::move(callback)};
    if (collection.empty() || id.empty()) {
        engine::log("Not enought information for removing an entity");
        return report(handler.done, false);
    }
    BackendRequest request = requestTo(collection, "delete/" + percentEncoded(id));
    if (!remover.empty())
        request.query = "remover=" + percentEncoded(remover);
    request.del(logged(replies::removal(handler.done, remover.empty() ? Refused() : std::move(refused))));
}

void BackendSDKData::search(std::string_view collection, std::string_view query, int limit, std::string_view sort,
                            int skip, Document callback) {
    const Callbacks handler{.document = std::move(callback)};
    BackendRequest request = requestTo(collection, "search");
    request.query = searchQueryText(query, limit, sort, skip);
    request.get(replies::array(handler.document));
}

void BackendSDKData::search(std::string_view collection, std::string_view query, int limit, std::string_view sort,
                            Document callback) {
    search(collection, query, limit, sort, 0, std::move(callback));
}

void BackendSDKData::search(std::string_view collection, std::string_view query, int limit, Document callback) {
    search(collection, query, limit, "", std::move(callback));
}

void BackendSDKData::search(std::string_view collection, std::string_view query, Document callback) {
    search(collection, query, 0, std::move(callback));
}

void BackendSDKData::count(std::string_view collection, std::string_view query, Count callback) {
    const Callbacks handler{.count = std::move(callback)};
    BackendRequest request = requestTo(collection, "count");
    request.query = searchQueryText(query);
    request.get(replies::count(handler.count));
}
