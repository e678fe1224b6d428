/*
 * Fixes the headers each HTTP verb sends, their order, and the text that is signed. Requests are
 * built directly as BackendRequest values with empty callbacks and caught at the scripted server.
 * Since the date cannot be known beforehand, the tests take it from the request received and
 * compute the expected signature from it.
 */
#include "backend/BackendCrypto.h"
#include "backend/BackendRequest.h"
#include "backend/BackendSDKData.h"
#include "backend/ClientTest.h"

using testing::ElementsAre;
using testing::MatchesRegex;

namespace {

struct RequestFrame : ScriptedClientTest {
    // The key has to be the secret the client was started with, or no signature will match.
    static std::string signatureOf(const std::string& message) {
        return "X-Backend-Signature:" + BackendCrypto::HMAC_SHA1(message, "SECRET");
    }

    // Checks the form of the date, then returns what follows the first colon; the colons within
    // the time are kept.
    static std::string dateIn(const std::string& header) {
        EXPECT_THAT(header, MatchesRegex("Date:[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
        return header.substr(header.find(':') + 1);
    }
};

TEST_F(RequestFrame, AGetIsSignedWithoutItsQuery) {
    // The signed text is the verb, the date and the path with its version, one to a line. The
    // query is sent but not signed.
    BackendRequest{.path = "/x", .query = "q=1", .sessionToken = "T"}.get({});
    auto sent = onlyRequest();
    const std::string date = dateIn(sent.headers.at(1));
    EXPECT_EQ(sent.line, "GET /v1/x?q=1");
    EXPECT_THAT(sent.headers, ElementsAre("X-Backend-ApiKey:KEY", "Date:" + date, "X-Backend-SessionToken:T",
                                          signatureOf("GET\n" + date + "\n/v1/x")));

    BackendRequest{.path = "/x"}.get({});
    sent = onlyRequest();
    EXPECT_EQ(sent.line, "GET /v1/x");
    // Without a token only the key, the date and the signature remain.
    EXPECT_EQ(sent.headers.size(), 3u);
}

TEST_F(RequestFrame, APostOrPutIsSignedOverItsBody) {
    // Two million bytes make sure that a large body arrives whole and is hashed whole.
    const BackendRequest request{
        .path = "/x", .body = std::string(2'000'000, 'b'), .authorization = "A", .gameId = "G", .sessionToken = "T"};
    for (const std::string method : {"POST", "PUT"}) {
        method == "PUT" ? request.put({}) : request.post({});
        const auto sent = onlyRequest();
        // The date comes after the signature here, at index 3, while a GET has it at index 1.
        const std::string date = dateIn(sent.headers.at(3));
        // The body enters the signature as its MD5, followed by the content type.
        const std::string signature =
            signatureOf(method + "\n" + BackendCrypto::MD5(request.body) + "\napplication/json\n" + date + "\n/v1/x");
        EXPECT_EQ(sent.line, method + " /v1/x");
        EXPECT_THAT(sent.headers,
                    ElementsAre("X-Backend-ApiKey:KEY", "Content-Type:application/json", signature, "Date:" + date,
                                "Authorization:A", "X-Backend-SessionToken:T", "gameid:G"));
        // Comparing inside EXPECT_TRUE keeps a failure from printing both huge bodies.
        EXPECT_TRUE(sent.body == request.body);
    }
}

TEST_F(RequestFrame, ADeleteAndAnEmptyPostAreNotSigned) {
    BackendRequest{.path = "/x", .sessionToken = "T"}.del({});
    const auto sent = onlyRequest();
    EXPECT_EQ(sent.line, "DELETE /v1/x");
    // ElementsAre allows no extra header, so this also shows that there is no signature.
    EXPECT_THAT(sent.headers,
                ElementsAre("X-Backend-ApiKey:KEY", "Date:" + dateIn(sent.headers.at(1)), "X-Backend-SessionToken:T"));

    // With an empty body the date is left out along with the signature.
    BackendRequest{.path = "/x"}.post({});
    EXPECT_THAT(onlyRequest().headers, ElementsAre("X-Backend-ApiKey:KEY", "Content-Type:application/json"));
}

TEST_F(RequestFrame, WithNoServerSetARequestFailsLater) {
    start("", "", "");
    BackendSDKData::get("matches", "1", document);
    // Nothing is heard yet when get returns. The failure arrives only on settling, unlike that of
    // a call with missing input, which reports at once.
    EXPECT_EQ(heard, "");
    EXPECT_EQ(settle(), "failed null");
}

} // namespace
