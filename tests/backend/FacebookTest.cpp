/*
 * Drives the Facebook bridge from both ends: the tests call the shared bridge, a mock host checks
 * what it is asked to do, and event() plays the host's answers back through onStatus. Session
 * callbacks write their outcome as text, which settle() hands back once, so an empty string means
 * that no callback ran. Together the tests fix which event reaches which callback, and that tokens
 * stay out of the log.
 */
#include "backend/BackendSDKFacebook.h"
#include "backend/BackendUtil.h"
#include "backend/ClientTest.h"

using testing::_;
using testing::ElementsAre;
using testing::SaveArg;

namespace {

struct Facebook : ClientTest {
    // Builds a callback that reports under a name of its own, so a result shows which operation
    // was answered. The error text is appended as it is: name "again" with error ": no" gives
    // "failed again: no". The callback holds a pointer to the fixture and must not be run after
    // the test ends.
    BackendSDKFacebook::SessionCallback session(const std::string& name) {
        return [this, name](bool success, bool cancelled, const std::string& error) {
            hear(success, " " + name + (cancelled ? " cancelled" : "") + error);
        };
    }

    // Plays one host event and returns what the callbacks wrote because of it.
    std::string event(const std::string& name, const std::string& message) {
        facebook.onStatus(name, message);
        return settle();
    }

    BackendSDKFacebook& facebook = BackendSDKFacebook::sharedFacebook();
};

TEST_F(Facebook, ASessionEventReachesItsOwnCallbackOnce) {
    // The count of two covers the whole test: one open here and another after the first round of
    // events.
    EXPECT_CALL(mockHost, facebookOpenSession(ElementsAre("email"), "read")).Times(2);
    EXPECT_CALL(mockHost, facebookReauthorizeSession(ElementsAre("post"), "publish"));
    facebook.openSessionWithReadPermissions({"email"}, session("open"));
    facebook.reauthorizeSessionWithPublishPermissions({"post"}, session("again"));
    // This event belongs to neither waiting operation, so nothing is heard and both callbacks stay
    // in place for the events below.
    EXPECT_EQ(event("SESSION_CLOSED", ""), "");
    // The message that comes with a success is dropped; only the callback's name shows in the
    // result.
    EXPECT_EQ(event("OPEN_SESSION_SUCCESS", "ignored"), "ok open");
    // The first success used the callback up, so the same event is now silent.
    EXPECT_EQ(event("OPEN_SESSION_SUCCESS", ""), "");
    // The reauthorize callback has waited through the open's events, so the two kinds of operation
    // do not share one place for a callback.
    EXPECT_EQ(event("REAUTHORIZE_SESSION_ERROR", ": no"), "failed again: no");

    facebook.openSessionWithReadPermissions({"email"}, session("open"));
    EXPECT_EQ(event("OPEN_SESSION_CANCEL", ""), "failed open cancelled");
}

TEST_F(Facebook, EachSessionOperationAsksForItsKindOfPermissionsAndHearsItsOwnEvent) {
    using Call = void (*)(BackendSDKFacebook&, BackendSDKFacebook::SessionCallback);
    // The opens flag selects the host call and the event an operation belongs to. The type is both
    // the permission kind the host must be given and the name its callback reports.
    const struct {
        Call call;
        bool opens;
        std::string type;
    } operations[] = {
        {[](auto& bridge, auto heard) {
             bridge.openSessionWithReadPermissions({"a", "b"}, heard);
         },
         true, "read"},
        {[](auto& bridge, auto heard) {
             bridge.openSessionWithPermissions({"a", "b"}, heard);
         },
         true, "readAndPublish"},
        {[](auto& bridge, auto heard) {
             bridge.reauthorizeSessionWithReadPermissions({"a", "b"}, heard);
         },
         false, "read"},
        {[](auto& bridge, auto heard) {
             bridge.reauthorizeSessionWithPublishPermissions({"a", "b"}, heard);
         },
         false, "publish"},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.type);
        // The expectation has to be in place before the operation runs, as gMock requires.
        if (operation.opens)
            EXPECT_CALL(mockHost, facebookOpenSession(ElementsAre("a", "b"), operation.type));
        else
            EXPECT_CALL(mockHost, facebookReauthorizeSession(ElementsAre("a", "b"), operation.type));
        operation.call(facebook, session(operation.type));
        // The other kind's event goes first and must be silent. For an opening operation that is
        // REAUTHORIZE_SESSION_SUCCESS, and only the following OPEN_SESSION_SUCCESS may give, say,
        // "ok read".
        EXPECT_EQ(event(operation.opens ? "REAUTHORIZE_SESSION_SUCCESS" : "OPEN_SESSION_SUCCESS", ""), "");
        EXPECT_EQ(event(operation.opens ? "OPEN_SESSION_SUCCESS" : "REAUTHORIZE_SESSION_SUCCESS", ""),
                  "ok " + operation.type);
        // Verifying in each round reports a missing host call under the trace of its own row, and
        // keeps old expectations from matching later rows.
        testing::Mock::VerifyAndClearExpectations(&mockHost);
    }
}

TEST_F(Facebook, TheHostKeepsTheSessionAndItsUrlsAndNeedsNoPushSwitchedOn) {
    // Without an argument list the expectation matches any arguments, so a single call of any of
    // these four fails the test.
    EXPECT_CALL(mockHost, facebookOpenSession).Times(0);
    EXPECT_CALL(mockHost, facebookReauthorizeSession).Times(0);
    EXPECT_CALL(mockHost, facebookRequest).Times(0);
    EXPECT_CALL(mockHost, facebookDialog).Times(0);
    facebook.handleOpenUrl("fb1:authorize#access_token=T0K");
    BackendUtil::enablePush();
    // The session counts as open although this test has opened none.
    EXPECT_TRUE(facebook.isSessionOpen());
    EXPECT_TRUE(engine::http().idle());
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("T0K")));
}

TEST_F(Facebook, ACallbackCanOpenTheNextSession) {
    // The callback opens another session while its own event is still being delivered. Clearing
    // the waiting callback after running it, instead of before, would wipe out the one just
    // registered for the retry.
    facebook.openSessionWithPermissions({},
                                        [&](auto...) { facebook.openSessionWithPermissions({}, session("retry")); });
    event("OPEN_SESSION_ERROR", "");
    EXPECT_EQ(event("OPEN_SESSION_SUCCESS", ""), "ok retry");
}

TEST_F(Facebook, RequestsMadeTogetherEachGetTheirOwnResult) {
    // These receive the last argument of each host call, which is the event name under which the
    // bridge expects that request's answer.
    std::string graph;
    std::string dialog;
    const Host::Parameters limit{{"limit", "1000"}};
    EXPECT_CALL(mockHost, facebookRequest("/me", limit, "GET", _)).WillOnce(SaveArg<3>(&graph));
    EXPECT_CALL(mockHost, facebookDialog("apprequests", _, _)).WillOnce(SaveArg<2>(&dialog));
    facebook.requestWithGraphPath("/me", limit, "GET", [&](const Json& result) { heard = "graph " + result.dump(); });
    facebook.dialog("apprequests", {}, [&](const Json& result) { heard = "dialog " + result.dump(); });

    // The token is set after both requests were made and still appears in the graph result, so it
    // is read when the answer arrives.
    mockHost.facebookToken = "T0K";
    // Answering in the reverse order shows that results are matched by name, not by position. The
    // dialog's array comes through unchanged, while the graph object gains the access token.
    EXPECT_EQ(event(dialog, "[1]"), "dialog [1]");
    EXPECT_EQ(event(graph, R"({"id":"4"})"), R"(graph {"id":"4","accessToken":"T0K"})");
    // A second answer under the same name finds no callback.
    EXPECT_EQ(event(graph, "{}"), "");
}

TEST_F(Facebook, TheLogShowsNoAccessToken) {
    mockHost.facebookToken = "T0K";
    // T0K stands alone and can be known only as the host's current token; OLDER is not the current
    // token but follows "access_token=". Both must be masked, the second only up to the ampersand
    // so that the limit survives.
    event("LOGGING", R"(token T0K, "next":"/me/friends?access_token=OLDER&limit=5")");
    // The newlines at both ends make this match the whole last line.
    EXPECT_THAT(log, testing::EndsWith("\n"
                                       R"(token ***, "next":"/me/friends?access_token=***&limit=5")"
                                       "\n"));
    EXPECT_THAT(log, testing::Not(testing::ContainsRegex("T0K|OLDER")));
}

} // namespace
