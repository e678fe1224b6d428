/*
 * Presses a running service with floods, oversized documents, heavy searches and replies that
 * nobody reads, and checks that the excess is refused or waits while other accounts are still
 * answered. Raw connections send requests and read as little as a test wants, and a Flood keeps
 * many of them busy at once. Rows that would take long to make by request are written straight
 * into the database. Eve's small request for her own account is the usual probe: it must succeed
 * in the midst of each load.
 */
#include "ServiceTest.h"
#include "support/Flood.h"
#include "support/RawConnection.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <thread>

using namespace std::literals;
using Clock = std::chrono::steady_clock;

namespace {

/// What one account can make the service spend: bounds against a client that holds the game's key and uses it.
class Bounds : public ServiceTest {
protected:
    static std::string newUser(const std::string& email) {
        return R"({"profile":{},"credentials":)" + object({{"email", email}, {"password", "pw"}}) + '}';
    }

    // The id returned is used to address the chat and also as proof that the service has made it.
    std::string chatBetween(const ServiceClient& from, const ServiceClient& to) const {
        return from.post("/data/chat/create", object({{"user1", from.id}, {"user2", to.id}}))["/_id"];
    }

    /// Ann's chats with Bob, each with 120 KB of lines: some 4.8 MB in all.
    void fillChats(int count) const {
        // These rows bypass the service, so each column must hold what the searches rely on. The
        // two owners are stored smaller id first, whichever player began the chat.
        service.alter(fmt::format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {0}) "
            "INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator) "
            "SELECT 'long' || i, 'chat', json_object('_id', 'long' || i, 'user1', '{1}', 'user2', '{2}', "
            "'msg', printf('%.120000c', 'x'), 'idChat', 'long' || i), min('{1}', '{2}'), max('{1}', '{2}'), "
            "unixepoch(), '{1}' FROM n",
            count, ann.id, bob.id));
    }

    /// Waits until the flood has been told to come back, which it is once it holds every place that it may.
    static void waitUntilFull(const Flood& flood) {
        // The deadline turns a flood that never fills its places into a failed check instead of a
        // test that hangs.
        const Clock::time_point deadline = Clock::now() + 10s;
        while (flood.refused() == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        ASSERT_GT(flood.refused(), 0) << "the flood never filled its places";
    }

    /// Reads until that much has arrived, or the connection has ended.
    static void readAtLeast(RawConnection& client, size_t bytes) {
        // Each further call asks only for the bytes still wanted, because clients that are meant
        // to stall have to leave the rest unread.
        const Clock::time_point deadline = Clock::now() + 10s;
        for (auto heard = client.heard(); heard.first.size() < bytes && !heard.second && Clock::now() < deadline;
             heard = client.heard(bytes - heard.first.size()))
            std::this_thread::sleep_for(1ms);
    }

    /// Eve's requests' median time in milliseconds while `load` runs on threads of its own.
    double medianWhile(int threads, const std::function<void(int thread)>& load) const {
        // Declared before `loads`, whose futures wait for their threads when they are destroyed,
        // so the flag outlives the threads that read it.
        std::atomic<bool> done = false;
        std::vector<std::future<void>> loads;
        for (int thread = 0; thread < threads; ++thread)
            loads.push_back(std::async(std::launch::async, [&, thread] {
                while (!done)
                    load(thread);
            }));
        // Gives the load time to build up before the first measurement.
        std::this_thread::sleep_for(300ms);
        std::vector<double> times;
        for (int i = 0; i < 30; ++i) {
            const Clock::time_point start = Clock::now();
            EXPECT_EQ(eve.get("/account/me").status, 200);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        // Has to come before the return: the futures would otherwise wait for loops that never
        // end.
        done = true;
        // Puts the sixteenth of the thirty times in its sorted place. A few slow requests don't
        // move it, unlike an average.
        std::ranges::nth_element(times, times.begin() + times.size() / 2);
        return times[times.size() / 2];
    }
};

} // namespace

TEST_F(Bounds, NewAccountsAreLimitedByAddressAndAFloodOfThemStarvesNoOne) {
    ServiceClient maker(service), neighbour(service);
    maker.sourceAddress = "127.0.0.9";
    neighbour.sourceAddress = "127.0.0.10";
    // The address may make thirty accounts; the next one is refused.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(maker.post("/account/create", newUser(fmt::format("new{}@x", i))).status, 200) << i;
    const ServiceClient::Reply refused = maker.post("/account/create", newUser("one.more@x"));
    EXPECT_THAT(refused, IsRefusedWith(429));
    EXPECT_THAT(refused["/error"], HasSubstr("address"));
    EXPECT_THAT(maker.post("/account/create", newUser("new0@x")), IsRefusedWith(409))
        << "a typo's create is no new one";
    // The email refused above is free to a neighbour, so the refusal has created nothing.
    EXPECT_EQ(neighbour.post("/account/create", newUser("one.more@x")).status, 200);

    // More creations at once than the service has connections, each from an address of its own; half of their
    // clients give up at once.
    std::vector<RawConnection> flood;
    for (int i = 0; i < 1100; ++i) {
        flood.emplace_back(service, fmt::format("127.1.{}.{}", i / 200, i % 200 + 1));
        flood.back().send(maker.rawRequest("POST", "/account/create", newUser(fmt::format("flood{}@x", i))));
        if (i % 2)
            flood.back().close();
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(eve.get("/account/me").status, 200) << "in the midst of the flood";
    int busy = 0;
    // Counts the clients that were answered with 503 at once.
    for (RawConnection& creation : flood)
        busy += creation.heard().first.starts_with("HTTP/1.1 503 ");
    EXPECT_GT(busy, 100) << "told to come back, and not kept waiting";
    // The remaining connections are dropped first, so what the login below could still wait for is
    // work already taken on.
    flood.clear();

    const Clock::time_point start = Clock::now();
    // A login with a password needs hashing, as the flood's creations do, so it would show a queue
    // that eve's session requests don't join.
    EXPECT_EQ(ServiceClient(service).login("email|bob@example.org|secret").status, 200);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 10)
        << "seconds behind the flood's passwords";
}

TEST_F(Bounds, EachDocumentAndReplyHasABoundThatItsRefusalNames) {
    const std::string chat = chatBetween(ann, bob), update = "/data/chat/update", padding(60'000, 'x');
    // A member the chat doesn't have is refused by name, and one that it has by its length.
    for (const auto& [member, reason] : {std::pair{"pad1", "no member pad1"}, {"action", "action is too long"}}) {
        const ServiceClient::Reply refused = ann.post(update, object({{member, padding}, {"_id", chat}}));
        EXPECT_THAT(refused, IsRefusedWith(400)) << member;
        EXPECT_THAT(refused["/error"], HasSubstr(reason));
    }

    bob.post("/data/challenges/create", object({{"user2", bob.id}, {"user1", ann.id}, {"user2name", "bob0"}}));
    // One board of this size is accepted. The update below adds as much again to the same match,
    // which takes the document over its bound.
    const std::string match =
        ann.post("/data/matches/create", object({{"user2", ann.id}, {"user1", bob.id}, {"board", padding}}))["/_id"];
    EXPECT_THAT(bob.post("/data/matches/update",
                         object({{"more", padding}, {"user2", bob.id}, {"user1", ann.id}, {"_id", match}})),
                IsRefusedWith(413));

    // What two players share.
    for (int i = 1; i < 32; ++i) {
        // Each unlike those that began the matches which Bob has not played on yet.
        const std::string name = "bob" + std::to_string(i);
        // Together with the match made above, these 31 bring the two players to 32.
        bob.post("/data/challenges/create", object({{"user2", bob.id}, {"user1", ann.id}, {"user2name", name}}));
        const std::string match = object({{"user2", ann.id}, {"user1", bob.id}, {"board", std::to_string(i)}});
        ASSERT_EQ(ann.post("/data/matches/create", match).status, 200) << i;
    }
    // A fresh challenge is open, so the refusal below comes from the number of matches and not
    // from having nothing to answer.
    const std::string open =
        bob.post("/data/challenges/create", object({{"user2", bob.id}, {"user1", ann.id}}))["/_id"];
    EXPECT_THAT(ann.post("/data/matches/create", object({{"user2", ann.id}, {"user1", bob.id}})), IsRefusedWith(429));
    // One chat was made at the start, so 63 more make 64. Bob begins these and ann the one too
    // many: the pair is counted whichever of them begins.
    for (int i = 1; i < 64; ++i)
        ASSERT_FALSE(chatBetween(bob, ann).empty()) << i;
    const ServiceClient::Reply oneChatTooMany =
        ann.post("/data/chat/create", object({{"user1", ann.id}, {"user2", bob.id}}));
    EXPECT_THAT(oneChatTooMany, IsRefusedWith(429));
    EXPECT_THAT(oneChatTooMany["/error"], HasSubstr("64 chat"));
    EXPECT_EQ(chatBetween(ann, eve).size(), 24u) << "with another player";

    // What one account has made, and what the service keeps in all, stand for what would take long to make.
    service.alter("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4096) "
                  "INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator) "
                  "SELECT 'filler' || i, 'chat', '{}', '" +
                  eve.id + "', 'z', 0, '" + eve.id + "' FROM n");
    // Eve's 4,096 rows are with 'z' and not with bob, so the limit on what two players share can't
    // be the one that refuses her.
    const ServiceClient::Reply madeTooMany =
        eve.post("/data/chat/create", object({{"user1", eve.id}, {"user2", bob.id}}));
    EXPECT_THAT(madeTooMany, IsRefusedWith(429));
    EXPECT_THAT(madeTooMany["/error"], HasSubstr("4096"));
    EXPECT_EQ(bob.post("/data/chat/create", object({{"user1", bob.id}, {"user2", eve.id}})).status, 200)
        << "what eve made counts against eve alone";
    bob.remove("/data/challenges/delete/" + open); // or a challenge sent again would find it
    // The service reads how much it keeps from this table, so raising the figure stands for a
    // million documents.
    service.alter("UPDATE totals SET count = 1000000 WHERE name = 'documents'");
    EXPECT_THAT(bob.post("/data/challenges/create", object({{"user2", bob.id}, {"user1", ann.id}})),
                IsRefusedWith(503));
    service.alter("UPDATE totals SET count = 100000 WHERE name = 'accounts'");
    ServiceClient stranger(service);
    // An address without any new accounts, which leaves the total as the only reason to refuse.
    stranger.sourceAddress = "127.0.0.11";
    EXPECT_THAT(stranger.post("/account/create", newUser("late@x")), IsRefusedWith(503));
}

TEST_F(Bounds, AReplyIsBoundedAndSoAreTheRepliesThatWaitUnread) {
    fillChats(40);
    // All forty chats come to 4.8 MB, more than a reply may hold. Thirty of them, some 3.6 MB,
    // fit.
    const ServiceClient::Reply whole = ann.search("/data/chat");
    EXPECT_THAT(whole, IsRefusedWith(413));
    EXPECT_THAT(whole["/error"], HasSubstr("4 MiB"));
    const ServiceClient::Reply page = ann.search("/data/chat", "", "&limit=30");
    ASSERT_EQ(page.status, 200);
    EXPECT_GT(page.body.size(), 3'000'000u);

    // Clients that ask for that page and read none of it.
    [[maybe_unused]] const double before = service.residentMiB();
    std::vector<RawConnection> silent;
    for (int i = 0; i < 80; ++i) {
        silent.emplace_back(service, "127.0.0.1", 4096);
        silent.back().send(ann.rawRequest("GET", "/data/chat/search?query=&limit=30", ""));
    }
    // Time for the service to answer all eighty and to cut off those for which it has no room.
    std::this_thread::sleep_for(3s);
#ifndef __SANITIZE_ADDRESS__ // which holds on to what is freed
    EXPECT_LT(service.residentMiB() - before, 160) << "of some 240 MB that they asked for";
#endif
    EXPECT_EQ(eve.get("/account/me").status, 200);
    // A connection that closed before as many bytes as the body alone had arrived was cut short. A
    // complete reply is longer still, as it has its head too.
    const auto givenUp = std::ranges::count_if(silent, [&](RawConnection& client) {
        const auto [heard, closed] = client.heard();
        return closed && heard.size() < page.body.size();
    });
    EXPECT_GT(givenUp, 20) << "of 80, whose replies would not fit beside the others";
}

TEST_F(Bounds, SearchesHoldUpNoOtherAccount) {
    fillChats(40);
    // No threads, hence eve's time on an idle service, to compare with.
    const auto alone = medianWhile(0, [](int) {});
    // The query matches all forty chats, so each search has megabytes to go through. All 32
    // threads ask as ann, which makes this the load of one account.
    const auto searched = medianWhile(32, [&](int) { ann.search("/data/chat", "{'user2':'" + bob.id + "'}"); });
    EXPECT_LT(searched, alone + 50) << "milliseconds: tens at the most";
}

TEST_F(Bounds, AFloodOfWritesFromAFewAccountsWaitsBehindItself) {
    // Eight accounts that say lines in a chat each, from 640 connections in all.
    std::vector<std::unique_ptr<ServiceClient>> writers;
    std::vector<std::string> chats;
    for (int i = 0; i < 8; ++i) {
        writers.push_back(
            std::make_unique<ServiceClient>(service, fmt::format("writer{}", i), fmt::format("127.0.2.{}", i + 1)));
        chats.push_back(chatBetween(*writers.back(), bob));
    }
    int line = 0;
    // The number picks the writer, its chat and its address together, so each account presses from
    // 80 connections.
    const Flood flood(service, 640, [&](int number) {
        const ServiceClient& writer = *writers[number % 8];
        const std::string said = object({{"lastmsg", std::to_string(++line)}, {"_id", chats[number % 8]}});
        return std::pair{writer.rawRequest("POST", "/data/chat/update", said), writer.sourceAddress};
    });
    // Before this, eve's requests could slip through simply because the flood had not built up.
    waitUntilFull(flood);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(eve.get("/account/me").status, 200) << i;
}

TEST_F(Bounds, OneAccountsLoginsWaitBehindItsOwn) {
    // Its path written as it is, or with percent signs, which the service reads as the same path.
    for (const char* path : {"/account/login", "/account/%6Cogin"}) {
        SCOPED_TRACE(path);
        const std::string login =
            ann.rawRequest("POST", path, ServiceClient::loginBody("email|ann@example.org|secret"));
        RawConnection alone(service, "127.0.0.4");
        // Sent once alone, to show that this very request succeeds. When the flood repeats it, a
        // refusal must come from their number.
        alone.send(login);
        std::string heard;
        for (bool closed = false; !closed; std::this_thread::sleep_for(10ms))
            std::tie(heard, closed) = alone.heard();
        EXPECT_THAT(heard, testing::StartsWith("HTTP/1.1 200 ")) << "a login";
        EXPECT_THAT(heard, HasSubstr("session_token"));
        // Forty addresses but a single account: the service has to group these logins by the
        // account they name, as each address sends just one at a time.
        const Flood flood(service, 40, [&](int number) {
            return std::pair{login, fmt::format("127.0.3.{}", number + 1)};
        });
        waitUntilFull(flood);
        for (ServiceClient* other : {&bob, &eve}) {
            ServiceClient device(service);
            // Addresses outside the flood's 127.0.3 range, one for each player, so that nothing
            // but the service's own queue can hold them up.
            device.sourceAddress = other == &bob ? "127.0.0.2" : "127.0.0.3";
            const std::string name = other == &bob ? "bob" : "eve";
            for (int i = 0; i < 3; ++i) {
                // Both ways in are tried, with the password and with the session, since both use
                // the path that the flood occupies.
                EXPECT_EQ(device.login(fmt::format("email|{}@example.org|secret", name)).status, 200) << name;
                EXPECT_EQ(device.login("session_token|" + other->token).status, 200) << name;
            }
        }
    }
}

TEST_F(Bounds, WhatIsHeldForRepliesReadInPartIsWhatIsLeftOfThem) {
    fillChats(40);
    const std::string page = ann.rawRequest("GET", "/data/chat/search?query=&limit=30", "");
    // Measured on a reply read normally, so that the clients below can stop 600,000 bytes before
    // its end.
    const size_t pageBytes = ann.search("/data/chat", "", "&limit=30").body.size();

    // Clients that read all but 600 KB of the page and then stall.
    [[maybe_unused]] const double before = service.residentMiB();
    std::vector<RawConnection> stalled;
    // Each client has its own address, so no limit on a single address plays a part.
    for (int i = 0; i < 120; ++i) {
        stalled.emplace_back(service, fmt::format("127.0.5.{}", i + 1), 4096);
        stalled.back().send(page);
        readAtLeast(stalled.back(), pageBytes - 600'000);
    }
    std::this_thread::sleep_for(1s);
#ifndef __SANITIZE_ADDRESS__ // which holds on to what is freed
    // The bound lies between the two figures. Holding only what is unread stays below it, while
    // keeping whole pages until their last byte is sent would go far beyond.
    EXPECT_LT(service.residentMiB() - before, 128) << "of some 420 MB of pages, 72 MB of which is left to read";
#endif
    EXPECT_EQ(eve.get("/account/me").status, 200);
}

TEST_F(Bounds, TheClientThatHasTakenNothingForLongestIsTheOneCutOff) {
    fillChats(40);
    const std::string page = ann.rawRequest("GET", "/data/chat/search?query=&limit=30", "");
    const size_t pageBytes = ann.search("/data/chat", "", "&limit=30").body.size();

    // A phone on a slow line, which reads a little at a time from the first, beside clients that read a megabyte or
    // more of the same page, stall, and ask again: more of them than fit beside one another.
    RawConnection phone(service, "127.0.0.2", 4096);
    // Asks before the greedy clients start, so the phone's reply is the oldest. A rule that cut
    // off the oldest reply, and not the one idle for longest, would hit it.
    phone.send(page);
    std::atomic<bool> done = false;
    auto greedy = std::async(std::launch::async, [&] {
        int cut = 0;
        std::deque<RawConnection> stalled;
        // The addresses repeat after 70, so a new client comes from the address of the one just
        // dropped.
        for (int i = 0; !done; ++i) {
            stalled.emplace_back(service, fmt::format("127.0.4.{}", i % 70 + 1), 4096);
            stalled.back().send(page);
            // Between 1 and 1.5 MiB: 4, 5 or 6 quarters of a MiB in turn. After that the client
            // takes nothing more until its turn to be dropped.
            readAtLeast(stalled.back(), (4 + i % 3) << 18);
            // Seventy stalled clients are kept at a time; from then on each new one replaces the
            // oldest.
            if (stalled.size() < 70)
                continue;
            // Whether it was cut short, which a reset tells; a reply read to its end was not.
            stalled.front().heard();
            cut += stalled.front().wasReset();
            stalled.pop_front();
        }
        return cut;
    });
    const Clock::time_point deadline = Clock::now() + 30s;
    // At most 8 KiB every 10 milliseconds, so the page of some 3.6 MB takes over four seconds. The
    // phone is slow all that time but never idle for long.
    while (!phone.heard(8 * 1024).second && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    // Must be set before get(), which waits for the loop that this flag ends.
    done = true;
    // Shows that room did run out. Had nobody been cut off, the phone's full page would say
    // nothing.
    EXPECT_GT(greedy.get(), 0) << "greedy clients cut";
    const std::string heard = phone.heard().first;
    EXPECT_FALSE(phone.wasReset());
    EXPECT_GT(heard.size(), pageBytes) << "the whole page, after its head";
    // The last character of the JSON array, so the end of the page has arrived as well.
    EXPECT_TRUE(heard.ends_with(']')) << heard.size();
}

TEST_F(Bounds, ASearchThatCantBeAnsweredIsRefusedBeforeItReads) {
    // Eve is one of the players of 20,000 chats, more than a search reads in its time.
    service.alter("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  "INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator) "
                  "SELECT 'chat' || i, 'chat', json_object('_id', 'chat' || i, 'user1', '" +
                  eve.id + "', 'user2', 'z', 'lastmsg', printf('%.2000c', 'x')), '" + eve.id + "', 'z', 0, '" + eve.id +
                  "' FROM n");
    // Both can be refused from the request alone: the first skips more chats than exist, and the
    // second asks for a member that can't be searched.
    for (const auto& [query, paging, reason] : {
             std::tuple{"", "&skip=4000000000", "skips more than there is"},
             {"{'lastmsg':'hello'}", "", "lastmsg can't be searched"},
         }) {
        const ServiceClient::Reply refused = eve.search("/data/chat", query, paging);
        EXPECT_THAT(refused, IsRefusedWith(400)) << query << paging;
        EXPECT_THAT(refused["/error"], HasSubstr(reason));
    }
    std::string some;
    // Every 997th chat, from chat997 to chat19940. They lie spread over all 20,000, so a search
    // that read them in order would have to go through nearly all.
    for (int i = 1; i <= 20; ++i)
        some += fmt::format("{}'chat{}'", i == 1 ? "" : ",", i * 997);
    EXPECT_EQ(eve.search("/data/chat", "{'idChat':{$in:[" + some + "]}}").each("/_id").size(), 20u)
        << "what it names is all that it reads";
}
