#pragma once

#include "backend/BackendSDK.h"
#include "backend/BackendSDKUser.h"
#include "driver/ScriptedHost.h"
#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

/// The backend client on an engine with no game. It writes down what its callbacks hear.
class ClientTest : public testing::Test {
protected:
    // The plain overrides are fixed stubs. The Facebook calls are mocked, so a test can set
    // expectations on them and on their arguments.
    struct MockHost : Host {
        void alertLoading() override {}
        void cancelAlertLoading() override {}
        void showVideo() override {}
        bool isOnline() override { return true; }
        void buyShop(const std::string&) override {}
        void OpenUrl(const std::string&) override {}
        // The device id stays empty until the client asks for it to be initialised.
        void initOpenUDID() override { deviceId = "device-1"; }
        std::string getOpenUDID() override { return deviceId; }
        std::optional<std::string> facebookAccessToken() override { return facebookToken; }
        MOCK_METHOD(void, facebookOpenSession, (const Texts&, const std::string&), (override));
        MOCK_METHOD(void, facebookReauthorizeSession, (const Texts&, const std::string&), (override));
        MOCK_METHOD(void, facebookRequest,
                    (const std::string&, const Parameters&, const std::string&, const std::string&), (override));
        MOCK_METHOD(void, facebookDialog, (const std::string&, const Parameters&, const std::string&), (override));

        std::string deviceId;
        std::optional<std::string> facebookToken;
    };

    ClientTest() {
        setHost(&mockHost);
        engine::setLogSink([this](std::string_view line) { log.append(line) += '\n'; });
    }

    // Runs before the members are destroyed, so the client shuts down while the engine, the store
    // and the host still exist.
    ~ClientTest() override { BackendSDK::shutDown(); }

    /// As a new process would: only the key-value store is left.
    void start(const std::string& url, const std::string& key, const std::string& secret) {
        const TOptions options{.pushEnabled = true};
        // Lets a test start the client more than once, each time from a fresh state.
        BackendSDK::shutDown();
        BackendSDK::initializeWithOptions(key, secret, url, "v1", &options);
    }

    /// Runs every request to its end, and returns what the callbacks heard since the last time.
    std::string settle() {
        // A callback may send further requests, so the loop goes on until nothing is pending, not
        // just through those pending at the start.
        for (auto& http = engine::http(); !http.idle(); http.deliverOne())
            http.awaitReply();
        // Empties the record, so the next call returns new outcomes only.
        return std::exchange(heard, {});
    }

    // Outcomes are joined without a separator: two plain successes read okok, and a count of 2
    // reads ok 2.
    void hear(bool ok, const std::string& result) { heard += (ok ? "ok" : "failed") + result; }

    std::string log;
    std::string heard;
    const BackendCallback::Done done = [this](bool ok) { hear(ok, ""); };
    const BackendCallback::Count counted = [this](bool ok, long count) { hear(ok, " " + std::to_string(count)); };
    const BackendCallback::Document document = [this](bool ok, const Json& reply) { hear(ok, " " + reply.dump()); };
    const BackendCallback::Profile profile = [this](bool ok, const TUserProfile* account) {
        // A missing account is written as null, so a failure reads failed null.
        document(ok, account ? account->document : Json());
    };

    // Keeps calls that a test does not expect from printing warnings.
    testing::NiceMock<MockHost> mockHost;
    // The order of these members matters: the assets and the store need the directory, and the
    // engine refers to all that come before it. Being last, it is destroyed first.
    TempDir directory;
    engine::Assets assets{directory.path().string()};
    ScriptedHost device{assets, true};
    engine::KeyValueStore store{directory.path() / "store.db"};
    engine::Engine running{
        {.platform = device, .audio = device, .assets = assets, .store = store, .frame = {320, 480}}};
};

/// The client against a server that says what the test tells it to.
class ScriptedClientTest : public ClientTest {
protected:
    ScriptedClientTest() { start(server.url(), "KEY", "SECRET"); }

    /// Returns the requests that the login made.
    std::vector<ScriptedServer::Request> logIn(const std::string& accountId = "ann") {
        // A login makes two requests, one for the token and one for the account, so two answers
        // are queued in that order.
        server.answer(200, R"({"session_token":"TOKEN"})");
        server.answer(200, Json::object().set("_id", accountId).dump());
        BackendSDKUser::loginUserWithEmail("a@b.c", "PASSWORD", done);
        EXPECT_EQ(settle(), "ok");
        // Taking the requests here leaves the list clear for what the test does next.
        return server.take();
    }

    ScriptedServer::Request onlyRequest() {
        settle();
        const auto requests = server.take();
        EXPECT_EQ(requests.size(), 1u);
        // The check above does not stop the test, so at() is used to throw if no request was made.
        return requests.at(0);
    }

    ScriptedServer server;
};
