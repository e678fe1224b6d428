/*
 * Follows the session token and the device registration through login, refusal, logout and a
 * change of account. The tests compare the session held in memory, the copy in the key-value store
 * and the requests the server received. logIn() returns the requests it caused, with the device
 * registration at the end when one was due.
 */
#include "backend/BackendSDKDevice.h"
#include "backend/BackendSDKPush.h"
#include "backend/ClientTest.h"

using User = BackendSDKUser;

namespace {

using Session = ScriptedClientTest;

TEST_F(Session, ALoginIsStoredAndRunsTheLoginCallbackBeforeTheCallers) {
    User::setLoginCallback([&] { heard += "first "; });
    server.answer(200, R"({"session_token":"TOKEN"})");
    User::loginUserWithEmail("e", "p", done);
    EXPECT_EQ(settle(), "first ok");
    // Opening the file through a second store shows that the token has reached the disk and not
    // just the memory of the first store.
    EXPECT_EQ(engine::KeyValueStore(directory.path() / "store.db").getString("backend_session_token"), "TOKEN");
    EXPECT_FALSE(User::isLoggedIn()) << "not until the account is fetched";
}

TEST_F(Session, AFailedLoginOrLogoutChangesNothing) {
    logIn();
    // One reply has the wrong status; the others lack a token, give a number or an empty text, or
    // are not JSON. The last token contains a line break, which would start a header line of its
    // own once the token was sent as a header.
    const std::pair<int, const char*> refusals[] = {
        {401, R"({"session_token":"X"})"}, {200, "{}"}, {200, R"({"session_token":7})"},
        {200, R"({"session_token":""})"},  {200, "X"},  {200, R"({"session_token":"X\r\nInjected:1"})"},
    };
    for (const auto& [status, body] : refusals) {
        server.answer(status, body);
        User::loginUserWithEmail("e", "p", done);
        EXPECT_EQ(settle(), "failed") << body;
    }
    // A refused logout must keep the session just as a refused login does.
    server.answer(500);
    User::logoutUser(done);
    EXPECT_EQ(settle(), "failed");
    EXPECT_EQ(User::getSessionToken(), "TOKEN");
    EXPECT_EQ(store.getString("backend_session_token"), "TOKEN");
    EXPECT_TRUE(User::isLoggedIn());
}

TEST_F(Session, TheDeviceFollowsTheAccountAcrossALogout) {
    // No push id is known yet, so the registration has no deviceToken field.
    EXPECT_EQ(logIn("ann").back().body, R"({"deviceId":"device-1","uid":"ann","deviceType":"android"})");

    User::logoutUser(done);
    // The id arrives before the logout has been answered. The logout is still the one request
    // seen, so storing an id sends nothing by itself.
    BackendSDKDevice::storeRegistrationId("push-1");
    EXPECT_EQ(onlyRequest().line, "POST /v1/account/logout");
    EXPECT_FALSE(User::isLoggedIn());
    EXPECT_EQ(User::getSessionToken(), "");
    EXPECT_EQ(store.getString("backend_session_token"), "");

    // The next account's registration carries both the new uid and the id stored while nobody was
    // logged in.
    const auto registration = logIn("bob").back();
    EXPECT_EQ(registration.line, "POST /v1/device/register");
    EXPECT_EQ(registration.body,
              R"({"deviceId":"device-1","deviceToken":"push-1","uid":"bob","deviceType":"android"})");
    // Device, push id and account are the same as in the last registration, so it is not repeated.
    EXPECT_EQ(logIn("bob").size(), 1u) << "registered already";
}

TEST_F(Session, ANewPushTokenKeepsTheAccountAndARefusalForgetsTheDevice) {
    logIn("ann");
    server.answer(500);
    BackendSDKPush::registerDeviceToken("push-2");
    // The profile is still there because the refusal has not arrived yet; it is gone once
    // onlyRequest() has completed the exchange.
    EXPECT_NE(BackendSDKDevice::getDeviceProfile(), nullptr);
    EXPECT_EQ(onlyRequest().body,
              R"({"deviceId":"device-1","deviceToken":"push-2","uid":"ann","deviceType":"android"})");
    EXPECT_EQ(BackendSDKDevice::getDeviceProfile(), nullptr);
}

TEST_F(Session, ARegistrationsReplyIsLoggedWithoutThePushId) {
    logIn("ann");
    // Clearing the log leaves only the lines that this registration writes.
    log.clear();
    server.answer(200, R"({"deviceToken":"push-3","uid":"ann"})");
    BackendSDKPush::registerDeviceToken("push-3");
    settle();
    EXPECT_THAT(log, testing::HasSubstr(R"([Api Response] - 200 {"deviceToken":"***","uid":"ann"})"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("push-3")));
}

TEST_F(Session, WithoutPushTheDeviceIsRegisteredAtOnce) {
    store.setString("registration_id", "kept");
    // The fixture has already started the client, so it is shut down and started again to pick up
    // the id stored above. Nobody is logged in, hence no uid in the body.
    BackendSDK::shutDown();
    BackendSDK::initialize("KEY", "SECRET", server.url(), "v1");
    EXPECT_EQ(onlyRequest().body, R"({"deviceId":"device-1","deviceToken":"kept","deviceType":"android"})");
}

} // namespace
