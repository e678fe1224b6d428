#include "backend/PushCollector.h"

#include "backend/BackendRequest.h"
#include "backend/BackendSDKPush.h"
#include "backend/BackendSDKUser.h"
#include "backend/Json.h"
#include "engine/Engine.h"

namespace {

constexpr int statusOk = 200;

int handOver(const Json& pushes) {
    for (const Json& push : pushes.elements()) {
        PushPayload payload;
        for (const auto& [key, value] : push.members())
            payload[key] = value.asText();
        BackendSDKPush::didReceiveRemoteNotification(payload);
    }
    return static_cast<int>(pushes.size());
}

} // namespace

void collectPushes(std::function<void(int count)> done) {
    collectPushes(engine::http(), std::move(done));
}

void collectPushes(engine::HttpClient& client, std::function<void(int count)> done) {
    const std::string session = BackendSDKUser::getSessionToken();
    if (session.empty())
        return done(0);
    const BackendRequest request{.path = "/push/collect", .body = "{}", .sessionToken = session};
    client.send(request.signedUpload("POST"), [session, done = std::move(done)](const engine::HttpReply& reply) {
        const bool samePlayer = session == BackendSDKUser::getSessionToken();
        done(reply.status == statusOk && samePlayer ? handOver(Json::parse(reply.body)) : 0);
    });
}
