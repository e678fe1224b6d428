/*
 * Runs the backend client against a live service process, so that requests, access rules and
 * stored data are checked from end to end. Calls are made first and settled later: settle
 * completes the requests and returns what the callbacks heard as one string, without separators. A
 * test can therefore check several outcomes and their order at once. Players are changed by
 * logging in again within the same test.
 */
#include "backend/BackendSDKData.h"
#include "backend/BackendSDKDevice.h"
#include "backend/BackendSDKScript.h"
#include "backend/ClientTest.h"
#include "support/ServiceProcess.h"

using testing::HasSubstr;
using User = BackendSDKUser;
using Data = BackendSDKData;

namespace {

/// The real client and the real service.
struct AgainstService : ClientTest {
    AgainstService() { relaunch(); }

    // The key-value store outlives this, so a saved session token can still be used afterwards.
    void relaunch() { start(service.url(), ServiceProcess::key, ServiceProcess::secret); }

    // The name is both the profile's name and the mail credential, so a second account under it
    // must be refused.
    std::string create(const std::string& name) {
        TUser user;
        user.document.set("profile", Json::object().set("name", name));
        user.credentials.document.set("type", Json::array().push("mail")).set("email", name).set("password", password);
        User::createUser(user, done);
        return settle();
    }

    std::string logIn(const std::string& name, const std::string& withPassword) {
        User::loginUserWithEmail(name, withPassword, done);
        return settle();
    }

    /// Becomes a new player, and returns the account's id.
    std::string join(const std::string& name) {
        relaunch();
        EXPECT_EQ(create(name), "ok");
        EXPECT_EQ(logIn(name, password), "ok");
        return User::getMe() ? User::getMe()->id() : "";
    }

    /// The document that the last operation reports.
    Json result() {
        // Expects one reply since the last settle, such as ok followed by a document; an earlier
        // unsettled one would spoil the parse. The text is cut at the first space, which JSON
        // allows in front.
        const std::string outcome = settle();
        EXPECT_THAT(outcome, testing::StartsWith("ok ")) << log;
        return Json::parse(outcome.substr(outcome.find(' ')));
    }

    // The bar, the space and the non-ASCII letter have to survive encoding on the way to the
    // service.
    const std::string password = "pa|ss ñ";
    ServiceProcess service;
};

TEST_F(AgainstService, AnAccountFromItsCreationToItsLogout) {
    EXPECT_EQ(logIn("ann", password), "failed");
    const std::string ann = join("ann");
    ASSERT_NE(BackendSDKDevice::getDeviceProfile(), nullptr);
    EXPECT_EQ(BackendSDKDevice::getDeviceProfile()->uid, ann);
    EXPECT_EQ(logIn("ann", "pa"), "failed");
    EXPECT_EQ(create("ann"), "failed");

    // The update names one field, and the reply must still hold the name given at creation.
    User::updateUser(Json::object().set("char", 3), false, profile);
    EXPECT_EQ(result()["profile"].dump(), R"({"name":"ann","char":3})");

    // Both sides start afresh, so the login below works only if the service kept the session and
    // the client kept its token.
    service.restart();
    relaunch();
    User::loginUserWithSessionToken(done);
    ASSERT_EQ(settle(), "ok");
    EXPECT_EQ(User::getMe()->profile().integer("char"), 3);

    const std::string token = User::getSessionToken();
    User::logoutUser(done);
    EXPECT_EQ(settle(), "ok");
    // Puts the old token back after the logout, to show that the service has ended the session and
    // not merely that the client forgot it.
    store.setString("backend_session_token", token);
    User::loginUserWithSessionToken(done);
    EXPECT_EQ(settle(), "failed");
}

TEST_F(AgainstService, FindsPlayersWhateverTheirNamesHold) {
    const std::string odd = join("O'Ñ+&%\\");
    const std::string bob = join("bob");
    // The query is in single quotes, so the name's own quote and backslash are escaped within it.
    User::search(R"({'profile.name':{$in:['O\'Ñ+&%\\']}})", 20, document);
    EXPECT_EQ(result()[0].text("_id"), odd);
    // Two players exist and bob is left out, which leaves 1.
    User::count("{'_id':{$ne:{'$oid':'" + bob + "'}}}", counted);
    EXPECT_EQ(settle(), "ok 1");
    User::search("", 20, "", 1, document);
    EXPECT_EQ(result().size(), 1u);
    User::search("{'unclosed", 20, document);
    EXPECT_EQ(settle(), "failed null");
}

TEST_F(AgainstService, AMatchIsForItsTwoPlayersOnly) {
    const std::string ann = join("ann");
    const std::string bob = join("bob");
    Data::create("challenges", Json::object().set("user2", bob).set("user1", ann), document);
    // Settles the challenge before the login, so that its reply does not mix with later ones.
    result();
    logIn("ann", password); // who accepts
    Data::create("matches", Json::object().set("user1", bob).set("user2", ann), document);
    Json match = result();
    const std::string id = match.text("_id");

    // A stranger's get, update and remove fail, while the search succeeds with an empty list:
    // matches of others are left out, not reported as an error.
    join("eve");
    Data::get("matches", id, document);
    Data::update("matches", match, false, document);
    Data::remove("matches", id, done);
    Data::search("matches", "", document);
    EXPECT_EQ(settle(), "failed null"
                        "failed null"
                        "failed"
                        "ok []");

    logIn("bob", password); // whose turn it is
    // The empty callback writes nothing down, so the result below is the search's alone.
    Data::update("matches", match.set("nummoves", 2).set("user1", ann).set("user2", bob), false, {});
    Data::search("matches", "{'_id':{'$oid':'" + id + "'}}", document);
    EXPECT_EQ(result()[0].integer("nummoves"), 2) << "a load sees the save sent before it";
    Data::remove("matches", id, done);
    // Removing a match that is already gone still reports ok.
    Data::remove("matches", id, done);
    Data::count("matches", "", counted);
    EXPECT_EQ(settle(), "ok"
                        "ok"
                        "ok 0");
}

TEST_F(AgainstService, ProfilesChatsAndScripts) {
    const std::string ann = join("ann");
    const std::string bob = join("bob");
    Data::create("userprofiles", Json::object().set("userid", bob).set("coins", 5), document);
    // The argument result() settles the creation first, because the update needs the new
    // document's id.
    Data::update("userprofiles", Json::object().set("_id", result()["_id"]).set("action", "addfav").set("data", ann),
                 true, document);
    const Json saved = result();
    // The action adds a favourite and must leave the other fields as they were.
    EXPECT_EQ(saved.integer("coins"), 5);
    EXPECT_THAT(saved.text("fav"), HasSubstr(ann));

    Data::create("chat", Json::object().set("user1", ann).set("user2", bob), document);
    Data::update("chat",
                 Json::object().set("_id", result()["_id"]).set("action", "updateChat").set("lastmsg", "¡hola!"), true,
                 document);
    // Bob is the one logged in, so his id follows the message as its writer.
    EXPECT_EQ(result().text("msg"), "_¡hola!_" + bob);

    BackendSDKScript::run("getactualversion", Json::object(), document);
    EXPECT_EQ(settle(), R"(ok {"ver":0})");
    BackendSDKScript::run("removeoldmatches", Json::object().set("userid", bob), document);
    EXPECT_EQ(result().integer("oldwon"), 0);
}

TEST_F(AgainstService, RefusesAWrongKeyOrSecretAMissingSessionAndUnprovenFacebookLogins) {
    start(service.url(), "wrong", ServiceProcess::secret);
    EXPECT_EQ(create("ann"), "failed");
    start(service.url(), ServiceProcess::key, "wrong");
    EXPECT_EQ(create("ann"), "failed");

    // Key and secret are right again, but no login has succeeded in this test, so there is no
    // session to search with.
    relaunch();
    Data::search("userprofiles", "", document);
    EXPECT_EQ(settle(), "failed null");
    TUser user;
    user.credentials.document.set("fb_uid", "1").set("fb_access_token", "t");
    User::createUser(user, done);
    EXPECT_EQ(settle(), "failed");

    // A dead service must end in a failed callback; otherwise settle would not return.
    service.kill();
    EXPECT_EQ(create("ann"), "failed");
}

} // namespace
