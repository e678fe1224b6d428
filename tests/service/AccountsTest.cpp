/*
 * Checks over HTTP how the service makes accounts, opens and ends sessions, answers searches and
 * shuts out those who guess passwords. The fixture supplies a running service with the accounts
 * ann, bob and eve. Wrong passwords are counted both for the account and for the address they come
 * from, so the later tests give clients loopback addresses of their own to play separate hosts.
 * Ten wrong ones shut an account and thirty shut an address; each test has to fill one count
 * without reaching the other by accident.
 */
#include "ServiceTest.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <fstream>
#include <future>
#include <latch>
#include <thread>

using Accounts = ServiceTest;

namespace {

std::string mailUser(const std::string& email, const std::string& password) {
    return R"({"profile":{},"credentials":)" + object({{"email", email}, {"password", password}}) + '}';
}

// The uid and the token here are the ones that the "facebook|77|hush" logins below repeat.
constexpr const char* facebookUser =
    R"({"profile":{"name":"Fay"},"credentials":{"type":["facebook"],"fb_uid":"77","fb_access_token":"hush"}})";

} // namespace

TEST_F(Accounts, OneAccountAnEmailAndOnlyItsPasswordOpensIt) {
    ServiceClient kim(service);
    // The password itself holds the bar that separates the parts of a login. Everything after the
    // second bar must be taken as the password, or "email|kim@x|a" would open the account.
    ASSERT_EQ(kim.post("/account/create", mailUser("kim@x", "a|b|")).status, 200);
    // Letter case makes no second account: KIM@x is kim@x.
    EXPECT_THAT(kim.post("/account/create", mailUser("KIM@x", "typo")), IsRefusedWith(409));
    // A bar in the email would make the login text ambiguous, so it is refused when the account is
    // made.
    EXPECT_THAT(kim.post("/account/create", mailUser("a|b@x", "p")), IsRefusedWith(400));
    EXPECT_THAT(kim.post("/account/create", mailUser("lee@x", "")), IsRefusedWith(400));
    for (const char* wrong :
         {"email|kim@x|a", "email|kim@x|typo", "email|kim@x", "email||", "session_token|", "silent|1"})
        EXPECT_THAT(kim.login(wrong), IsRefusedWith(401)) << wrong;
    // A login that can't be read is a bad request, 400, unlike the readable but wrong ones above.
    EXPECT_THAT(kim.post("/account/login", object({{"Authorization", "%%%"}})), IsRefusedWith(400));
    EXPECT_EQ(kim.login("email|kim@x|a|b|").status, 200);
}

TEST_F(Accounts, ASessionLastsUntilItsLogout) {
    ServiceClient later(service);
    // A second client takes up ann's session with nothing but her token.
    later.login("session_token|" + ann.token);
    EXPECT_EQ(later.id, ann.id);
    EXPECT_EQ(later.post("/account/logout").status, 200);
    EXPECT_EQ(later.post("/account/logout").status, 200) << "the first reply may have been lost";
    EXPECT_THAT(later.get("/account/me"), IsRefusedWith(401));
    // The logout ended the session itself, so the token opens nothing for any client that still
    // has it.
    EXPECT_THAT(later.login("session_token|" + ann.token), IsRefusedWith(401));
}

TEST_F(Accounts, CredentialsAreNeitherReturnedNorSearchableNorStoredInTheClear) {
    // The whole body is compared, so any further member, such as the credentials, would fail the
    // check.
    EXPECT_EQ(ann.get("/account/me").body, R"({"_id":")" + ann.id + R"(","profile":{"name":"ann"}})");
    EXPECT_THAT(eve.search("/account").body, Not(HasSubstr("example.org")));
    // Refused outright, since even an empty list or a match would tell whether someone uses that
    // email.
    for (const char* query : {"{'credentials.email':'ann@example.org'}", "{'email':'ann@example.org'}"})
        EXPECT_THAT(eve.search("/account", query), IsRefusedWith(400));

    std::stringstream bytes;
    for (const auto& file : std::filesystem::directory_iterator(service.dataDir())) {
        using std::filesystem::perms;
        // No file in the data directory may be open to the group or to others.
        EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none) << file;
        bytes << std::ifstream(file.path()).rdbuf();
    }
    // Finding the email shows that these bytes do include the accounts. Without that, the two
    // absences below would prove nothing.
    EXPECT_TRUE(bytes.str().find("ann@example.org") != std::string::npos);
    EXPECT_TRUE(bytes.str().find("secret") == std::string::npos);
    EXPECT_TRUE(bytes.str().find(ann.token) == std::string::npos);
}

TEST_F(Accounts, AreFoundByNameByIdAndPageByPage) {
    ann.post("/account/update", R"({"char":2})");
    // An update merges into the profile: `char` is still there after a name has been sent alone.
    EXPECT_EQ(ann.post("/account/update", R"({"name":"O'Hara"})")["/profile"], R"({"name":"O'Hara","char":2})");

    const auto found = [&](const std::string& query, const std::string& paging = "") {
        // Ids come in the order of the reply, which ElementsAre checks as well.
        return eve.search("/account", query, paging).each("/_id");
    };
    EXPECT_THAT(found(R"({'profile.name':{$in:['O\'Hara']}})"), ElementsAre(ann.id));
    // The escaped quote must stay part of the name. If it ended the text, the rest would match
    // every account.
    EXPECT_THAT(found(R"({'profile.name':'\' OR 1=1 --'})"), IsEmpty());
    // An empty list names nobody; it must not be read as no condition at all.
    EXPECT_THAT(found("{'_id':{$in:[]}}"), IsEmpty());
    EXPECT_THAT(found("{'_id':{$ne:{'$oid':'" + bob.id + "'}}}"), ElementsAre(ann.id, eve.id));
    // The second of ann, bob and eve.
    EXPECT_THAT(found("", "&limit=1&skip=1"), ElementsAre(bob.id));
    EXPECT_EQ(eve.get("/account/count?query=")["/count"], "3");

    std::string fullListOfFavourites = "{'_id':{$in:[";
    for (int i = 0; i < 499; ++i)
        fullListOfFavourites += "{'$oid':'" + std::string(24, '0') + "'},";
    // Bob's id is the last of 500, so a list cut short anywhere would lose him.
    EXPECT_THAT(found(fullListOfFavourites + "{'$oid':'" + bob.id + "'}]}}"), ElementsAre(bob.id));
}

TEST_F(Accounts, FacebookIsBelievedOnlyUnderTheTestFlag) {
    // Without the flag such an account can't even be made, and a login for it is an ordinary wrong
    // one.
    EXPECT_THAT(eve.post("/account/create", facebookUser), IsRefusedWith(403));
    EXPECT_THAT(eve.login("facebook|77|hush"), IsRefusedWith(401));

    const ServiceProcess trusting({"--trust-facebook"});
    ServiceClient fay(trusting), friendOfFay(trusting, "kim");
    // The flag alone opens nothing: the account has to be created first.
    EXPECT_THAT(fay.login("facebook|77|hush"), IsRefusedWith(401));
    ASSERT_EQ(fay.post("/account/create", facebookUser).status, 200);
    EXPECT_THAT(fay.post("/account/create", facebookUser), IsRefusedWith(409));
    ASSERT_EQ(fay.login("facebook|77|hush").status, 200);
    // The uid may be searched for here, but the reply holds only the id and the profile. The uid 5
    // has no account and adds nothing.
    EXPECT_EQ(friendOfFay.search("/account", "{'credentials.fb_uid':{$in:['5','77']}}").body,
              R"([{"_id":")" + fay.id + R"(","profile":{"name":"Fay"}}])");
}

TEST_F(Accounts, WrongPasswordsShutTheAccountAndTheAddressOutForAWhile) {
    ServiceClient guesser(service), elsewhere(service), roamer(service);
    elsewhere.sourceAddress = "127.0.0.2";
    roamer.sourceAddress = "127.0.0.3";
    // Ten wrong answers are still judged one by one; the next try meets the shut account.
    for (int i = 0; i < 10; ++i)
        EXPECT_THAT(guesser.login("email|ann@example.org|guess" + std::to_string(i)), IsRefusedWith(401));
    // The guesses came from the address where ann's account was made, so being known there doesn't
    // help. Capitals in the email lead to the same account and the same count.
    for (ServiceClient* client : {&guesser, &elsewhere}) {
        const ServiceClient::Reply reply = client->login("email|ANN@example.org|secret");
        EXPECT_THAT(reply, IsRefusedWith(429)) << "even the right password, from any address";
        EXPECT_THAT(reply["/error"], HasSubstr("try again"));
    }
    // Ten wrong passwords are far from the address's thirty, so bob still gets in from there.
    EXPECT_EQ(guesser.login("email|bob@example.org|secret").status, 200);

    // Thirty different emails, so that no account comes near its ten and only the address fills
    // up.
    for (int i = 0; i < 30; ++i)
        EXPECT_THAT(roamer.login(fmt::format("email|nobody{}@example.org|guess", i)), IsRefusedWith(401));
    const ServiceClient::Reply shut = roamer.login("email|eve@example.org|secret");
    EXPECT_THAT(shut, IsRefusedWith(429));
    EXPECT_THAT(shut["/error"], HasSubstr("wrong passwords from this address"));
    EXPECT_EQ(roamer.post("/account/create", mailUser("new@x", "pw")).status, 200)
        << "new accounts are counted apart from wrong passwords";
    // Neither eve's account nor this address has a full count; it was the roamer's address that
    // refused her.
    EXPECT_EQ(elsewhere.login("email|eve@example.org|secret").status, 200);
    EXPECT_EQ(roamer.login("session_token|" + eve.token).status, 200) << "a session needs no password";
}

TEST_F(Accounts, StrangersGuessingKeepNoOwnerOutWhereItHasLoggedInBefore) {
    // One guess from each of ten addresses: the account's count is full while each address has
    // one.
    for (int i = 0; i < 10; ++i) {
        ServiceClient guesser(service);
        guesser.sourceAddress = fmt::format("127.0.0.{}", 20 + i);
        EXPECT_THAT(guesser.login("email|ann@example.org|guess"), IsRefusedWith(401));
    }
    ServiceClient owner(service), stranger(service);
    stranger.sourceAddress = "127.0.0.30";
    EXPECT_EQ(owner.login("email|ann@example.org|secret").status, 200) << "from where ann made her account";
    EXPECT_THAT(stranger.login("email|ann@example.org|secret"), IsRefusedWith(429)) << "the account is shut to others";
}

TEST_F(Accounts, WhatOthersDoFromASharedAddressShutsNoOwnerOutWhereItHasLoggedInBefore) {
    ServiceClient pupil(service), newcomer(service);
    pupil.sourceAddress = newcomer.sourceAddress = "127.0.0.40"; // a school's
    // This login is what makes the shared address a known one for ann. Without it she would be
    // refused at the end just as eve is.
    ASSERT_EQ(pupil.login("email|ann@example.org|secret").status, 200);

    // Fills the count of new accounts, which must not spill over into the one for wrong passwords.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(newcomer.post("/account/create", mailUser(fmt::format("pupil{}@x", i), "pw")).status, 200) << i;
    const ServiceClient::Reply oneMore = newcomer.post("/account/create", mailUser("pupil30@x", "pw"));
    EXPECT_THAT(oneMore, IsRefusedWith(429));
    EXPECT_THAT(oneMore["/error"], HasSubstr("new accounts"));
    EXPECT_EQ(pupil.login("email|ann@example.org|secret").status, 200) << "after the school's new accounts";
    EXPECT_EQ(newcomer.login("email|bob@example.org|secret").status, 200) << "nor are they wrong passwords";

    // Now the count of wrong passwords is full too. Ann passes because she has logged in from
    // here, eve doesn't.
    for (int i = 0; i < 30; ++i)
        EXPECT_THAT(newcomer.login(fmt::format("email|made.up{}@x|guess", i)), IsRefusedWith(401));
    EXPECT_EQ(pupil.login("email|ann@example.org|secret").status, 200) << "after others' wrong passwords";
    const ServiceClient::Reply stranger = newcomer.login("email|eve@example.org|secret");
    EXPECT_THAT(stranger, IsRefusedWith(429)) << "eve has never logged in from there";
    EXPECT_THAT(stranger["/error"], HasSubstr("wrong passwords from this address"));
}

TEST_F(Accounts, ALockedAccountStaysLockedHoweverManyOthersFail) {
    ServiceClient guesser(service);
    guesser.sourceAddress = "127.0.0.2";
    for (int i = 0; i < 10; ++i)
        guesser.login("email|ann@example.org|guess" + std::to_string(i));

    // 105,000 failures for made-up addresses, 30 from each of 3,500 sources.
    constexpr int sources = 3'500, perSource = 30;
    // Each source stays at thirty failures, so all of them are answered as wrong passwords. So
    // many would push ann's ten out of a record that drops old entries to make room.
    std::atomic<int> next = 0;
    std::vector<std::future<void>> floods;
    for (int thread = 0; thread < 16; ++thread)
        floods.push_back(std::async(std::launch::async, [&] {
            ServiceClient flood(service);
            for (int source = 0; (source = next++) < sources;) {
                flood.sourceAddress = fmt::format("127.3.{}.{}", source / 250, source % 250 + 1);
                for (int i = 0; i < perSource; ++i)
                    flood.login(fmt::format("email|made.up.{}.{}@example.org|guess", source, i));
            }
        }));
    for (std::future<void>& flood : floods)
        flood.wait();
    ServiceClient stranger(service);
    // An address that has not failed yet, so only the lock on ann's account can refuse it.
    stranger.sourceAddress = "127.0.0.4";
    EXPECT_THAT(stranger.login("email|ann@example.org|secret"), IsRefusedWith(429));
}

TEST_F(Accounts, HashingPasswordsHoldsUpNoOtherRequest) {
    constexpr int logins = 30;
    // Opens once all thirty threads are about to send, so that none is still starting up when
    // eve's request is timed against them.
    std::latch sending(logins);
    std::atomic<int> answered = 0;
    std::vector<std::future<void>> guesses;
    for (int i = 0; i < logins; ++i)
        guesses.push_back(std::async(std::launch::async, [&, i] {
            ServiceClient guesser(service);
            guesser.sourceAddress = fmt::format("127.0.0.{}", 10 + i);
            sending.count_down();
            // Ten guesses for each of three accounts, each from its own address. No count is
            // passed, so no login is turned away before its password has been hashed.
            guesser.login(fmt::format("email|{}@example.org|guess", std::array{"ann", "bob", "eve"}[i % 3]));
            ++answered;
        }));
    sending.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Eve's request carries a session and needs no hashing. Fewer than ten logins may have been
    // answered by the time it returns.
    EXPECT_EQ(eve.get("/account/me").status, 200);
    EXPECT_LT(answered, logins / 3) << "the other request waited behind the logins";
}
