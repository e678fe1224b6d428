/*
 * Runs the account, data and script operations against a scripted server and checks both
 * directions: the exact request each one sends, and how the status and body of a reply become the
 * outcome its callback hears. Tables of lambdas with expected values drive most tests. The
 * fixture's callbacks write to heard, which settle() returns after the exchange has finished. The
 * last test looks through the log for secrets that those exchanges carried.
 */
#include "backend/BackendSDKData.h"
#include "backend/BackendSDKScript.h"
#include "backend/ClientTest.h"
#include "backend/Encoding.h"

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using User = BackendSDKUser;
using Data = BackendSDKData;

namespace {

struct Operations : ScriptedClientTest {
    const Json entity = Json::object().set("a", 1);
};

TEST_F(Operations, EachSendsItsRequest) {
    // A row without a body expects an empty one, and a row that says nothing of the token expects
    // it to be sent.
    struct Case {
        std::function<void()> call;
        std::string line;
        std::string body = {};
        bool withToken = true;
    };
    // Escaping is checked in paths and queries: ñ becomes its two UTF-8 bytes %C3%B1 and a slash
    // becomes %2F, while ~ and the two dots stay. A limit of 0 is left out, but an empty query is
    // still sent. The flag of update has opposite senses: true means PUT for a user and POST for
    // data. Logout stands last because it ends the session whose token the other rows need.
    const Case cases[] = {
        {[&] { User::createUser({}, done); }, "POST /v1/account/create", R"({"profile":{},"credentials":{"type":[]}})",
         false},
        {[&] { User::getMe(profile); }, "GET /v1/account/me"},
        {[&] { User::getUser("7", profile); }, "POST /v1/account/retrieve", R"({"_id":"7"})"},
        {[&] { User::updateUser(entity, false, profile); }, "POST /v1/account/update", R"({"a":1})"},
        {[&] { User::updateUser(entity, true, profile); }, "PUT /v1/account/update", R"({"a":1})"},
        {[&] { User::linkUser({}, profile); }, "POST /v1/account/link", R"({"type":[]})"},
        {[&] { User::search("{'ñ~'}", 20, document); }, "GET /v1/account/search?query=%7B%27%C3%B1~%27%7D&limit=20"},
        {[&] { User::search("", 0, "a b", 3, document); }, "GET /v1/account/search?query=&sort=a%20b&skip=3"},
        {[&] { User::count("&", counted); }, "GET /v1/account/count?query=%26"},
        {[&] { User::resetPassword("e", done); }, "POST /v1/account/password/reset", R"({"email":"e"})", false},
        {[&] { User::restorePassword("r/", "p", done); }, "POST /v1/account/password/restore/r%2F",
         R"({"password":"p"})"},
        {[&] { User::changePassword("e", "o", "p", done); }, "POST /v1/account/password/change", R"({"password":"p"})",
         false},
        {[&] { Data::create("c/", entity, document); }, "POST /v1/data/c%2F/create", R"({"a":1})"},
        {[&] { Data::get("c", "?", document); }, "GET /v1/data/c/get/%3F"},
        {[&] { Data::update("c", entity, true, document); }, "POST /v1/data/c/update", R"({"a":1})"},
        {[&] { Data::update("c", entity, false, document); }, "PUT /v1/data/c/update", R"({"a":1})"},
        {[&] { Data::remove("c", "..", done); }, "DELETE /v1/data/c/delete/.."},
        {[&] { Data::remove("c", "1", done, "d 1"); }, "DELETE /v1/data/c/delete/1?remover=d%201"},
        {[&] { Data::search("c", "q", document); }, "GET /v1/data/c/search?query=q"},
        {[&] { Data::search("c", "q", 5, "s", 2, document); }, "GET /v1/data/c/search?query=q&limit=5&sort=s&skip=2"},
        {[&] { Data::count("c", "q", counted); }, "GET /v1/data/c/count?query=q"},
        {[&] { BackendSDKScript::run("a b", entity, document); }, "POST /v1/run/a%20b", R"({"a":1})"},
        {[&] { User::logoutUser(done); }, "POST /v1/account/logout", R"({"X-Backend-SessionToken":"TOKEN"})"},
    };
    // The rows that expect a token need a session first.
    logIn();
    for (const auto& [call, line, body, withToken] : cases) {
        call();
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.line, line);
        EXPECT_EQ(sent.body, body) << line;
        // The flag is compared as a number, so the header must occur exactly once when true and
        // not at all when false.
        EXPECT_EQ(std::ranges::count(sent.headers, "X-Backend-SessionToken:TOKEN"), withToken) << line;
    }
}

TEST_F(Operations, EachLoginSendsItsCredentials) {
    // The last login in the table takes its token from the store, so one has to be there.
    store.setString("backend_session_token", "kept");
    // Parts are joined by bars without escaping, so the password "p|q" adds a bar of its own. An
    // empty Twitter secret still leaves its closing bar.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { User::loginUserWithEmail("e", "p|q", done); }, "email|e|p|q"},
        {[&] { User::loginUserWithFacebook("1", "t", done); }, "facebook|1|t"},
        {[&] { User::loginUserWithTwitter("1", "t", "", done); }, "twitter|1|t|"},
        {[&] { User::loginUserWithGameCenterId("g", done); }, "gamecenter|g"},
        {[&] { User::loginUserWithOpenUDID(done); }, "silent|device-1"},
        {[&] { User::loginUserWithSessionToken(done); }, "session_token|kept"},
    };
    for (const auto& [call, credentials] : cases) {
        call();
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.line, "POST /v1/account/login");
        // The same encoded credentials travel twice, in the body and in the Authorization header.
        EXPECT_EQ(sent.body, R"({"Authorization":")" + base64(credentials) + R"("})");
        EXPECT_THAT(sent.headers, Contains("Authorization:" + base64(credentials)));
    }
    // Changing a password proves who is asking with the address and the old password, in the same
    // form as an email login.
    User::changePassword("e", "old", "new", done);
    EXPECT_THAT(onlyRequest().headers, Contains("Authorization:" + base64("email|e|old")));
}

TEST_F(Operations, MissingInputSendsNothing) {
    // The device id is the only input of the OpenUDID login, so clearing it leaves that call with
    // nothing to send.
    mockHost.deviceId.clear();
    User::loginUserWithEmail("e", "", done);
    User::loginUserWithFacebook("", "t", done);
    User::loginUserWithTwitter("1", "", "s", done);
    User::loginUserWithGameCenterId("", done);
    User::loginUserWithOpenUDID(done);
    // This call and logoutUser take no input that could be missing; what they lack here is a
    // session, since nobody has logged in.
    User::getMe(profile);
    User::getUser("", profile);
    User::logoutUser(done);
    User::resetPassword("", done);
    User::restorePassword("r", "", done);
    User::changePassword("e", "", "p", done);
    EXPECT_EQ(settle(), "") << "accounts never call back";

    // Each of these four lacks one thing: the entity, the id, and twice the collection.
    Data::create("c", Json(), document);
    Data::get("c", "", document);
    Data::update("", entity, true, document);
    Data::remove("", "1", done);
    // Reading heard before settle() is what shows that the callbacks ran inside the calls. The
    // last one has no value to report, hence no "null" after it.
    EXPECT_EQ(heard, "failed nullfailed nullfailed nullfailed") << "data fails at once";
    settle();
    // Neither group may have reached the server.
    EXPECT_TRUE(server.take().empty());
}

TEST_F(Operations, OnlyStatus200WithTheExpectedJsonIsASuccess) {
    const auto get = [&] { Data::get("c", "1", document); };
    const auto search = [&] { Data::search("c", "", document); };
    const auto count = [&] { Data::count("c", "", counted); };
    const auto user = [&] { User::getUser("1", profile); };
    const auto remove = [&] { Data::remove("c", "1", done); };
    // The extra callback takes the place of done when the server answers 404, so it writes its own
    // word.
    const auto removeByName = [&] { Data::remove("c", "1", done, "d1", [this] { heard += "refused"; }); };
    // Each operation accepts one shape: get and user an object, search an array, count an object.
    // A count that is text still succeeds but reads as 0, whereas a failed count reports -1. A 404
    // means success for a plain remove, but a refusal once a remover is named. The body of a
    // million open brackets must end as an ordinary failure.
    const std::tuple<std::function<void()>, int, std::string, const char*> cases[] = {
        {get, 200, R"({"a":1})", R"(ok {"a":1})"},
        {get, 201, "{}", "failed null"},
        {get, 200, "<html>", "failed null"},
        {get, 200, "[]", "failed null"},
        {search, 200, "[1]", "ok [1]"},
        {search, 200, "{}", "failed null"},
        {search, 200, std::string(1'000'000, '['), "failed null"},
        {count, 200, R"({"count":4})", "ok 4"},
        {count, 200, R"({"count":"4"})", "ok 0"},
        {count, 500, R"({"count":4})", "failed -1"},
        {user, 200, R"({"_id":"1"})", R"(ok {"_id":"1"})"},
        {user, 200, "", "failed null"},
        {remove, 200, "", "ok"},
        {remove, 404, "", "ok"}, // gone already
        {remove, 204, "", "failed"},
        {removeByName, 200, "", "ok"},
        {removeByName, 404, "", "refused"}, // by another remover
        {removeByName, 500, "", "failed"},
    };
    for (const auto& [call, status, body, expected] : cases) {
        // The reply is set before the call so that it is ready when the request arrives.
        server.answer(status, body);
        call();
        EXPECT_EQ(settle(), expected) << status << ' ' << body.substr(0, 20);
    }
}

TEST_F(Operations, TheLogShowsPathsAndRepliesButNoSecret) {
    logIn();
    // The code and the password are words that occur nowhere else in the log, so finding one means
    // that it leaked.
    User::restorePassword("RESET", "PASSWORD", done);
    User::logoutUser(done);
    settle();
    // The newline right after the slash shows that the path is cut before the reset code.
    EXPECT_THAT(log, HasSubstr("[Api Call] - /account/password/restore/\n"));
    EXPECT_THAT(log, HasSubstr(R"([Api Response] - 200 {"_id":"ann"})"));
    // Credentials travel in Base64, where a search for the plain password would miss them, so the
    // encoded form is looked for as well.
    for (const std::string& secret :
         std::vector<std::string>{"KEY", "SECRET", "TOKEN", "RESET", "PASSWORD", base64("email|a@b.c|PASSWORD")})
        EXPECT_THAT(log, Not(HasSubstr(secret)));
}

} // namespace
