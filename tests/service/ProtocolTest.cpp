/*
 * Runs requests against a live service and checks what it accepts, what it refuses and how it
 * copes with stalled clients, a kill and a bad start. Tests mostly bend one thing at a time, such
 * as a header, the date or the body, and look at the status; IsRefusedWith also wants a text under
 * /error, so a bare status fails. State carries over within a test, so a later request often
 * proves what an earlier one did or didn't change. The last tests start further service processes
 * and judge them by their output and exit.
 */
#include "ServiceTest.h"
#include "support/RawConnection.h"

#include <fmt/chrono.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <thread>

using namespace std::literals;

using Protocol = ServiceTest;

TEST_F(Protocol, ChecksKeySignatureAndSession) {
    const std::pair<std::string, std::string> forgeries[] = {
        {"X-Backend-ApiKey", "another"}, {"X-Backend-ApiKey", ""},        {"X-Backend-Signature", std::string(40, '0')},
        {"X-Backend-Signature", ""},     {"Date", "2024-05-07 18:04:10"}, {"X-Backend-SessionToken", "guess"},
        {"X-Backend-SessionToken", ""},
    };
    for (const auto& [name, value] : forgeries) {
        SCOPED_TRACE(name + ':' + value);
        // The assignment replaces the whole set, so one header is wrong in each round and the 401
        // can be put down to it.
        ann.forgedHeaders = {{name, value}};
        EXPECT_THAT(ann.get("/account/me"), IsRefusedWith(401));
        EXPECT_THAT(ann.post("/push/collect"), IsRefusedWith(401));
        // The DELETE is tried only in the key and token rounds; the Signature and Date rounds make
        // no claim about it.
        if (name.ends_with("ApiKey") || name.ends_with("Token")) {
            EXPECT_THAT(ann.remove("/data/matches/delete/1"), IsRefusedWith(401));
        }
    }
    // This client has not logged in, so registering a device must work without a session.
    EXPECT_EQ(ServiceClient(service).post("/device/register", object({{"uid", bob.id}})).status, 200);
    EXPECT_EQ(bob.post("/run/getactualversion").body, R"({"ver":0})");
}

namespace {

/// What a clock reads `fromNow` from now in the service's zone.
std::string localTime(std::chrono::seconds fromNow) {
    // The text carries no zone or offset. At 12:00:00 an argument of -5min gives a time of
    // 11:55:00, and the reader has to know whose clock that was.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr) + fromNow.count()));
}

} // namespace

TEST_F(Protocol, ARequestIsGoodOnlyNearTheTimeItWasSigned) {
    // A date that can be read but is too far off gives 401, one that can't be read gives 400. A
    // trailing " UTC" makes even the current time unreadable. The limit lies somewhere between 5
    // and 20 minutes; these cases don't fix it further.
    const std::pair<std::string, int> dates[] = {
        {localTime(-5min), 200},      {localTime(5min), 200}, {localTime(-20min), 401},      {localTime(20min), 401},
        {"2024-05-07 18:04:09", 401}, {"yesterday", 400},     {localTime(0s) + " UTC", 400},
    };
    for (const auto& [date, status] : dates) {
        ann.date = date;
        EXPECT_EQ(ann.get("/account/me").status, status) << date;
        // The second good date repeats the challenge to the same player and must still get 200.
        const ServiceClient::Reply challenge =
            ann.post("/data/challenges/create", object({{"user2", ann.id}, {"user1", bob.id}}));
        EXPECT_EQ(challenge.status, status) << date;
        if (status != 200) {
            EXPECT_THAT(challenge["/error"], HasSubstr("Date"));
        }
    }
}

// A device writes its own local time, which the service can't tell from a stale date until the device's login has
// shown its zone.
TEST_F(Protocol, ADeviceInAnyZoneIsHeldToItsOwnClock) {
    // The offsets are relative to the service's own clock. The list type is spelled out because
    // hours and minutes are different types, from which no common element type would be deduced.
    for (const std::chrono::seconds zone :
         std::initializer_list<std::chrono::seconds>{-12h, -3h - 30min, 5h + 45min, 14h}) {
        SCOPED_TRACE(zone.count());
        ServiceClient kim(service);
        // The device runs two minutes slow when it logs in, so its zone must be found from an
        // inexact offset: for 5h 45min the login shows 5h 43min. The dates that follow are
        // relative to the zone itself.
        kim.date = localTime(zone - 2min);
        ASSERT_EQ(kim.login("email|ann@example.org|secret").status, 200);
        const auto challengeAt = [&](std::chrono::seconds fromNow) {
            kim.date = localTime(zone + fromNow);
            return kim.post("/data/challenges/create", object({{"user2", ann.id}, {"user1", bob.id}})).status;
        };
        EXPECT_EQ(challengeAt(5min), 200);
        EXPECT_EQ(challengeAt(-20min), 401) << "a request captured a while ago";
        EXPECT_EQ(challengeAt(-1h), 401) << "as if it came from the zone next door";
        // The refusals before this must not have moved the zone or ended the session.
        EXPECT_EQ(challengeAt(0s), 200);
    }
    ServiceClient stranger(service);
    // One hour beyond the outermost offsets accepted above, so even the right password doesn't
    // help.
    for (const std::chrono::seconds offset : std::initializer_list<std::chrono::seconds>{-13h, 15h}) {
        stranger.date = localTime(offset);
        EXPECT_THAT(stranger.login("email|ann@example.org|secret"), IsRefusedWith(401)) << offset.count();
    }

    // When summer time ends the device's clock goes back an hour; its next start logs in again by its session.
    ann.date = localTime(-1h);
    EXPECT_THAT(ann.get("/account/me"), IsRefusedWith(401));
    // The login by session token moves the zone from 0 to -1h. It replaces the old zone instead of
    // adding one, which the last check shows: the clock that was good at the start is now refused.
    ASSERT_EQ(ann.login("session_token|" + ann.token).status, 200);
    EXPECT_EQ(ann.get("/account/me").status, 200);
    ann.date = localTime(0s);
    EXPECT_THAT(ann.get("/account/me"), IsRefusedWith(401)) << "held to its new clock";
}

TEST_F(Protocol, ALoginSentAgainMovesNoZoneAndKnocksNoDeviceOff) {
    ServiceClient device(service), replayer(service);
    ASSERT_EQ(device.login("email|ann@example.org|secret").status, 200);
    // The text itself is kept, since calling localTime again later could give another second and
    // so a different request.
    const std::string captured = device.date = localTime(0s);
    ASSERT_EQ(device.login("session_token|" + device.token).status, 200);
    // Summer time begins, and the game starts again.
    device.date = localTime(1h);
    ASSERT_EQ(device.login("session_token|" + device.token).status, 200);

    replayer.date = captured;
    // The reply isn't checked, because only the effect matters: had the old login moved the zone
    // back, the device's next request, dated an hour ahead, would be refused.
    replayer.login("session_token|" + device.token);
    EXPECT_EQ(device.get("/account/me").status, 200) << "a login seen before changes nothing";
    // These dates were not sent before. They lie 11 and 2 hours behind the clock of the device's
    // latest login, giving offsets of -10h and -1h from the service. A step back of one hour is
    // taken in the test above; these are not.
    for (const std::chrono::seconds ago : {11h, 2h}) {
        replayer.date = localTime(1h - ago);
        EXPECT_THAT(replayer.login("session_token|" + device.token), IsRefusedWith(401)) << ago.count();
        EXPECT_EQ(device.get("/account/me").status, 200) << ago.count();
    }
}

TEST_F(Protocol, RefusesMalformedAndOversizedInputWithAReason) {
    // About 40,000 bytes, which is under the 64 KiB limit, so the refusal must come from the
    // nesting and not from the size.
    const std::string deep = "{\"a\":" + std::string(20'000, '[') + std::string(20'000, ']') + '}';
    // "[]" and "null" are valid JSON but not objects, and the byte 0xff can't occur in UTF-8.
    for (const std::string& body : std::vector<std::string>{"", "{", "[]", "null", "{\"name\":\"\xff\"}", deep})
        EXPECT_THAT(ann.post("/account/update", body), IsRefusedWith(400)) << body.substr(0, 20);
    EXPECT_EQ(ann.post("/account/update", object({{"name", std::string(64, 'x')}})).status, 200);
    // 5,000 characters fit in a request body but not in the motto, while 1,000,000 exceed the body
    // limit as well. Both give 413.
    for (const auto& [member, size] : {std::pair{"name", 65}, {"motto", 5'000}, {"motto", 1'000'000}})
        EXPECT_THAT(ann.post("/account/update", object({{member, std::string(size, 'x')}})), IsRefusedWith(413));
    EXPECT_THAT(ann.post("/account/update", object({{"motto", std::string(100'000, 'x')}}))["/error"],
                HasSubstr("64 KiB"));
    EXPECT_THAT(ann.search("/account", "{'a':'" + std::string(100'000, 'x') + "'}"), IsRefusedWith(413));
    EXPECT_THAT(ann.search("/account", "{'a':"), IsRefusedWith(400));
    // The long number doesn't fit in 64 bits, so it must be refused, not wrapped or cut. "2x"
    // checks that digits followed by something else don't pass as 2.
    for (const char* paging : {"&limit=-1", "&skip=2x", "&limit=99999999999999999999", "&sort=name"})
        EXPECT_THAT(ann.search("/account", "", paging), IsRefusedWith(400)) << paging;
    // The last path exists for POST, so a GET on it shows that the method is part of the match.
    for (const char* path : {"/nothing", "/data/accounts/search", "/data/matches/get/none", "/data/matches/create"})
        EXPECT_THAT(ann.get(path), IsRefusedWith(404)) << path;
    EXPECT_EQ(ann.get("/account/me")["/profile/name"], std::string(64, 'x')) << "nothing refused was kept";
}

TEST_F(Protocol, WhatWasAcknowledgedSurvivesAKillInTheMidstOfWrites) {
    // A pair has one open challenge, so each goes to another player.
    const std::vector<std::string> players = service.addAccounts(250);
    // Only the writer touches this list until writer.wait() returns; reading it earlier would be a
    // data race.
    std::vector<std::string> acknowledged;
    std::promise<void> underWay;
    auto writer = std::async(std::launch::async, [&] {
        for (ServiceClient::Reply reply; acknowledged.size() < players.size();) {
            const std::string challenge = object({{"user2", ann.id}, {"user1", players[acknowledged.size()]}});
            if ((reply = ann.post("/data/challenges/create", challenge)).status != 200)
                break;
            acknowledged.push_back(reply["/_id"]);
            // The list only grows, so it has this size once. That matters because a promise throws
            // when it is set twice.
            if (acknowledged.size() == 20)
                underWay.set_value();
        }
    });
    // The wait is bounded because a writer that fails before its twentieth challenge leaves the
    // promise unset. The size check after the restart then reports it.
    underWay.get_future().wait_for(std::chrono::minutes(1));
    service.kill();
    writer.wait();
    service.restart();

    ASSERT_GE(acknowledged.size(), 20u);
    const auto stored = ann.search("/data/challenges").each("/_id");
    // A superset and not an equal list: the kill can fall after a challenge is stored and before
    // its reply arrives.
    EXPECT_THAT(stored, testing::IsSupersetOf(acknowledged));
    EXPECT_EQ(service.countRows("pushes"), stored.size()) << "each with its push";
}

TEST_F(Protocol, ASecondServiceCannotShareThePort) {
    // The port is the text after the last colon of the fixture's URL. The data directory is a
    // separate one, so only the port can clash.
    ChildProcess second({QUADRELLO_SERVICE, "--data-dir", service.dataDir() / "second", "--port",
                         service.url().substr(service.url().rfind(':') + 1)},
                        {"QUADRELLO_API_KEY=k", "QUADRELLO_API_SECRET=s"});
    ASSERT_EQ(second.readLine(), std::nullopt);
    EXPECT_FALSE(second.finish());
}

TEST_F(Protocol, ASecondServiceCannotShareTheDataDirectory) {
    // The shell takes the service as $0 and passes on the rest. It doesn't exec the service, as it
    // must outlive it to print the exit status.
    ChildProcess second(
        {"/bin/sh", "-c", "\"$0\" \"$@\" 2>&1; echo exit $?", QUADRELLO_SERVICE, "--data-dir", service.dataDir()},
        {"QUADRELLO_API_KEY=k", "QUADRELLO_API_SECRET=s"});
    EXPECT_EQ(second.readLine(),
              "quadrello-service: another service is using the data directory " + service.dataDir().string());
    EXPECT_EQ(second.readLine(), "exit 1");
}

namespace {

/// A login that never ends, a byte at a time.
class RawClient : public RawConnection {
public:
    using RawConnection::RawConnection;

    void sendByte() {
        // No blank line ends these headers, so the request stays incomplete however much of it is
        // sent.
        static constexpr std::string_view head = "POST /v1/account/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                 "Content-Type: application/json\r\nX-Backend-ApiKey: slow\r\n";
        // After the last byte it starts over from the first, so a client never runs out of bytes
        // to send.
        send(head.substr(sent++ % head.size(), 1));
    }

private:
    size_t sent = 0;
};

} // namespace

TEST_F(Protocol, SlowAndSilentClientsHoldUpNoOneAndRunOutOfTime) {
    std::vector<RawClient> trickling, silent;
    for (int i = 0; i < 20; ++i)
        trickling.emplace_back(service);
    for (int i = 0; i < 10; ++i)
        silent.emplace_back(service);
    // Three rounds take about six seconds, which must stay below the service's deadline: the
    // trickling clients are later expected to have heard nothing and to be still connected.
    for (int round = 0; round < 3; ++round) {
        for (RawClient& client : trickling)
            client.sendByte();
        std::this_thread::sleep_for(2s);
    }

    EXPECT_EQ(ann.get("/account/me")["/_id"], ann.id);
    EXPECT_EQ(ann.post("/data/challenges/create", object({{"user2", ann.id}, {"user1", bob.id}})).status, 200);
    EXPECT_EQ(ServiceClient(service).login("email|bob@example.org|secret").status, 200);
    for (RawClient& client : trickling) {
        ASSERT_EQ(client.heard(), std::pair(std::string(), false)) << "the game's requests waited for none of them";
    }

    // One deadline for a whole request, however often a byte arrives.
    std::vector<RawClient*> waiting;
    // The pointers stay valid because neither vector grows from here on.
    for (RawClient& client : trickling)
        waiting.push_back(&client);
    for (RawClient& client : silent)
        waiting.push_back(&client);
    // Ten rounds of two seconds allow some 20 seconds more. A connection still open after that
    // stays in the list and fails the last check.
    for (int round = 0; round < 10 && !waiting.empty(); ++round) {
        std::this_thread::sleep_for(2s);
        std::erase_if(waiting, [](RawClient* client) {
            const auto [reply, closed] = client->heard();
            EXPECT_TRUE(reply.empty() || reply.starts_with("HTTP/1.1 408 ")) << reply;
            return closed;
        });
        // The silent clients send bytes from here on too, and that must not earn them more time.
        for (RawClient* client : waiting)
            client->sendByte();
    }
    EXPECT_THAT(waiting, IsEmpty());
}

TEST_F(Protocol, WhatStopsTheServiceFromStartingIsOneLineThatNamesIt) {
    const std::filesystem::path data = service.dataDir() / "elsewhere";
    // A directory stands where the database file should be, so the file can't be opened.
    std::filesystem::create_directories(data / "folder/service.db");
    std::ofstream(data / "file") << "not a directory";
    std::filesystem::create_directories(data / "garbled");
    std::ofstream(data / "garbled/service.db") << std::string(8192, 'x');
    // A good file with one page overwritten.
    std::filesystem::create_directories(data / "damaged");
    const std::filesystem::path damaged = data / "damaged/service.db";
    sqlite3* database = nullptr;
    sqlite3_open(damaged.c_str(), &database);
    sqlite3_exec(
        database,
        "CREATE TABLE t (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO t SELECT printf('%0200d', i) FROM n;",
        nullptr, nullptr, nullptr);
    // The database is closed before its bytes are overwritten, so SQLite has finished with the
    // file.
    sqlite3_close(database);
    // 300 rows of 200 characters fill well over four pages of 4096 bytes. Overwriting the fourth
    // leaves the header on the first intact, so the file still passes for a database and the
    // damage shows only when its pages are checked.
    std::fstream(damaged, std::ios::in | std::ios::out | std::ios::binary).seekp(3 * 4096) << std::string(4096, '\7');

    // Each case pairs the flags with the texts that the one line must contain. 65536 is one above
    // the highest port.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--bind", ""}, {"--bind"}},
        {{"--port", "abc"}, {"--port", "abc"}},
        {{"--port", "65536"}, {"--port", "65536"}},
        {{"--bind", "256.1.1.1"}, {"256.1.1.1"}},
        {{"--data-dir", data / "file/sub"}, {(data / "file/sub").string()}},
        {{"--data-dir", data / "folder"}, {(data / "folder/service.db").string(), "unable to open"}},
        {{"--data-dir", data / "garbled"}, {(data / "garbled/service.db").string(), "not a database"}},
        {{"--data-dir", data / "damaged"}, {damaged.string(), "damaged"}},
    };
    for (const auto& [flags, named] : cases) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(flags, " ")));
        // With exec the service takes the shell's place, so finish() judges the service's own
        // exit, and its error output arrives where readLine() reads.
        std::vector<std::string> command{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", QUADRELLO_SERVICE};
        // Cases about other flags get a directory of their own, so that the flag is the only thing
        // wrong.
        if (flags.front() != "--data-dir")
            command.insert(command.end(), {"--data-dir", data / "fine"});
        command.insert(command.end(), flags.begin(), flags.end());
        ChildProcess started(command, {"QUADRELLO_API_KEY=k", "QUADRELLO_API_SECRET=s"});
        // A start without output becomes an empty line, which fails the check of the prefix
        // instead of throwing.
        const std::string line = started.readLine().value_or("");
        EXPECT_TRUE(line.starts_with("quadrello-service: ")) << line;
        for (const std::string& part : named)
            EXPECT_THAT(line, HasSubstr(part));
        EXPECT_EQ(started.readLine(), std::nullopt);
        EXPECT_FALSE(started.finish());
    }
}
