/*
 * Runs HttpClient against a local server that gives its scripted answers in the order they were
 * queued. A request is sent first, awaitReply then blocks until a reply is in, and the callback
 * runs inside deliverOne. Whatever yields no usable reply reaches the callback as status 0.
 */
#include "engine/HttpClient.h"

#include "support/ScriptedServer.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpReply;
using testing::ElementsAre;

namespace {

// The callback writes to a local by reference, so the reply has to be delivered before this
// returns. Status -1 in a result means that the callback did not run.
HttpReply fetch(HttpClient& client, engine::HttpRequest request) {
    HttpReply result{-1, "never called back"};
    client.send(std::move(request), [&](const HttpReply& reply) { result = reply; });
    client.awaitReply();
    client.deliverOne();
    return result;
}

TEST(HttpClient, SendsInOrderAndDeliversOneReplyAtATime) {
    ScriptedServer server;
    HttpClient client;
    std::vector<std::string> heard;
    for (const char* name : {"a", "b", "c"}) {
        server.answer(200, name);
        client.send({.url = server.url() + "/" + name}, [&](const HttpReply& reply) { heard.push_back(reply.body); });
    }
    for (std::size_t delivered = 0; delivered < 3; ++delivered) {
        client.awaitReply();
        // Waiting alone must not call back: the count still lags until deliverOne runs.
        EXPECT_EQ(heard.size(), delivered);
        client.deliverOne();
    }
    EXPECT_THAT(heard, ElementsAre("a", "b", "c"));
    EXPECT_EQ(server.take().back().line, "GET /c");
    EXPECT_TRUE(client.idle());
    // With nothing outstanding this has to return at once; otherwise the test hangs here.
    client.awaitReply();
}

TEST(HttpClient, AReplyThatIsTooLargeCutShortOrLateIsNoReply) {
    ScriptedServer server;
    HttpClient client({.replyBytes = 1000});
    // One byte over the limit of 1000. The next answer promises 10 bytes and brings 4, and the
    // third fills the limit exactly.
    server.answer(200, std::string(1001, 'x'));
    server.answerRaw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf");
    server.answer(200, std::string(1000, 'x'));
    server.stall();
    EXPECT_EQ(fetch(client, {.url = server.url()}).status, 0);
    EXPECT_EQ(fetch(client, {.url = server.url()}).status, 0);
    EXPECT_EQ(fetch(client, {.url = server.url()}).body.size(), 1000u);

    // Meets the stalled answer, the last one queued.
    HttpClient impatient({.totalTime = 50ms});
    EXPECT_EQ(fetch(impatient, {.url = server.url()}).status, 0);
}

TEST(HttpClient, RefusesWhatCouldBeTurnedAgainstThePlayer) {
    ScriptedServer server;
    HttpClient client;
    // A line break inside a header would start another header line, so the request is refused
    // before it reaches the server.
    EXPECT_EQ(fetch(client, {.url = server.url(), .headers = {"Token:a\r\nInjected:b"}}).status, 0);
    EXPECT_EQ(fetch(client, {.url = server.url(), .headers = {"Token:a\nb"}}).status, 0);
    EXPECT_EQ(fetch(client, {.url = "file:///etc/passwd"}).body, "");
    EXPECT_TRUE(server.take().empty());

    server.answerRaw("HTTP/1.1 302 -\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n");
    // The redirect is handed to the caller instead of being followed.
    EXPECT_EQ(fetch(client, {.url = server.url()}).status, 302);
}

TEST(HttpClient, ClosingSendsALastSaveButDoesNotWaitForASilentServer) {
    ScriptedServer server;
    server.answer(200);
    server.stall();
    {
        // An hour's limit makes a destructor that waits for the stalled reply plain to see.
        HttpClient client({.totalTime = 1h});
        for (const char* path : {"/save", "/hangs", "/abandoned"})
            client.send({.url = server.url() + path}, [](const HttpReply&) { FAIL() << "called back after closing"; });
    }
    const auto requests = server.take();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().line, "GET /save");
    // The second request stalls, so the third has no chance to go out.
    EXPECT_LE(requests.size(), 2u);
}

} // namespace
