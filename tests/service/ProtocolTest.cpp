#include "ServiceTest.h"

#include <future>

using Protocol = ServiceTest;

TEST_F(Protocol, ChecksKeySignatureAndSession) {
    const std::pair<std::string, std::string> forgeries[] = {
        {"X-Backend-ApiKey", "another"}, {"X-Backend-ApiKey", ""},        {"X-Backend-Signature", std::string(40, '0')},
        {"X-Backend-Signature", ""},     {"Date", "2024-05-07 18:04:10"}, {"X-Backend-SessionToken", "guess"},
        {"X-Backend-SessionToken", ""},
    };
    for (const auto& [name, value] : forgeries) {
        SCOPED_TRACE(name + ':' + value);
        ann.forgedHeaders = {{name, value}};
        EXPECT_THAT(ann.get("/account/me"), IsRefusedWith(401));
        EXPECT_THAT(ann.post("/push/collect"), IsRefusedWith(401));
        if (name.ends_with("ApiKey") || name.ends_with("Token")) {
            EXPECT_THAT(ann.remove("/data/matches/delete/1"), IsRefusedWith(401));
        }
    }
    EXPECT_EQ(ServiceClient(service).post("/device/register", object({{"uid", bob.id}})).status, 200);
    EXPECT_EQ(bob.post("/run/getactualversion").body, R"({"ver":0})");
}

TEST_F(Protocol, RefusesMalformedAndOversizedInputWithAReason) {
    const std::string deep = "{\"a\":" + std::string(20'000, '[') + std::string(20'000, ']') + '}';
    for (const std::string& body : std::vector<std::string>{"", "{", "[]", "null", "{\"name\":\"\xff\"}", deep})
        EXPECT_THAT(ann.post("/account/update", body), IsRefusedWith(400)) << body.substr(0, 20);
    for (size_t size : {5'000, 1'000'000})
        EXPECT_THAT(ann.post("/account/update", object({{"name", std::string(size, 'x')}})), IsRefusedWith(413));
    EXPECT_THAT(ann.search("/account", "{'a':'" + std::string(100'000, 'x') + "'}"), IsRefusedWith(413));
    EXPECT_THAT(ann.search("/account", "{'a':"), IsRefusedWith(400));
    for (const char* paging : {"&limit=-1", "&skip=2x", "&limit=99999999999999999999", "&sort=name"})
        EXPECT_THAT(ann.search("/account", "", paging), IsRefusedWith(400)) << paging;
    for (const char* path : {"/nothing", "/data/accounts/search", "/data/matches/get/none", "/data/matches/create"})
        EXPECT_THAT(ann.get(path), IsRefusedWith(404)) << path;
    EXPECT_EQ(ann.get("/account/me")["/profile/name"], "ann");
}

TEST_F(Protocol, WhatWasAcknowledgedSurvivesAKillInTheMidstOfWrites) {
    const std::string challenge = object({{"user2", ann.id}, {"user1", bob.id}});
    std::vector<std::string> acknowledged;
    std::promise<void> underWay;
    auto writer = std::async(std::launch::async, [&] {
        for (ServiceClient::Reply reply; (reply = ann.post("/data/challenges/create", challenge)).status == 200;) {
            acknowledged.push_back(reply["/_id"]);
            if (acknowledged.size() == 20)
                underWay.set_value();
        }
    });
    underWay.get_future().wait_for(std::chrono::minutes(1));
    service.kill();
    writer.wait();
    service.restart();

    ASSERT_GE(acknowledged.size(), 20u);
    const auto stored = bob.search("/data/challenges").each("/_id");
    EXPECT_THAT(stored, testing::IsSupersetOf(acknowledged));
    EXPECT_EQ(bob.post("/push/collect").each("/type").size(), std::min<size_t>(stored.size(), 100));
}

TEST_F(Protocol, ASecondServiceCannotShareThePort) {
    ChildProcess second({QUADRELLO_SERVICE, "--data-dir", service.dataDir() / "second", "--port",
                         service.url().substr(service.url().rfind(':') + 1)},
                        {"QUADRELLO_API_KEY=k", "QUADRELLO_API_SECRET=s"});
    ASSERT_EQ(second.readLine(), std::nullopt);
    EXPECT_FALSE(second.finish());
}
