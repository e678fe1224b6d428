/*
 * Checks how the service divides its limited room for documents, bytes, notices, sessions and
 * accounts, so that a busy or flooding player is refused before others are. The Shares tests use
 * the usual three players; those named SharesOfAFullService start a service with small bounds and
 * give clients different loopback source addresses, since shares are held per address as well as
 * per account. Where reaching a limit by requests would take too long, service.alter writes rows
 * or totals straight into the database. Such SQL depends on the tables' layout and must change
 * with it.
 */
#include "ServiceTest.h"

#include <fmt/chrono.h>

#include <future>

namespace {

// The maker goes first here, as user1. Without a line the chat is only opened; with one, the
// request also carries the action that adds it.
std::string chat(const ServiceClient& from, const ServiceClient& to, const std::string& line = "") {
    if (line.empty())
        return object({{"user1", from.id}, {"user2", to.id}});
    return object({{"user1", from.id}, {"user2", to.id}, {"action", "updateChat"}, {"lastmsg", line}});
}

std::string challenge(const ServiceClient& from, const ServiceClient& to) {
    // The other way round from a chat: the maker is user2 and the player challenged is user1.
    return object({{"user2", from.id}, {"user1", to.id}});
}

std::string turn(const ServiceClient& from, const ServiceClient& to, const std::string& board,
                 const std::string& id = "") {
    // Names the players as a challenge does, with the mover as user2. Creating a match leaves the
    // id empty; an update needs the match's own.
    return object({{"board", board}, {"user2", from.id}, {"user1", to.id}, {"_id", id}});
}

/// A data directory as the service kept it before it counted the documents' bytes.
constexpr const char* beforeBytesWereCounted =
    "DROP TRIGGER bytes_added; DROP TRIGGER bytes_changed; DROP TRIGGER bytes_removed; DROP INDEX bytes_by_creator; "
    "DROP INDEX bytes_by_address; ALTER TABLE documents DROP COLUMN bytes; DELETE FROM totals WHERE name = 'bytes';";

/// What the players share, held so that what some do leaves room for the others.
class Shares : public ServiceTest {
protected:
    /// Bob challenges and Ann accepts with the first turn; their notices have been read.
    std::string matchOfAnnAndBob() const {
        // The order matters: the challenge must exist before it can be accepted, and the notices
        // are collected last so that a test counts only what it causes itself.
        bob.post("/data/challenges/create", challenge(bob, ann));
        const std::string id = ann.post("/data/matches/create", turn(ann, bob, "1"))["/_id"];
        for (const ServiceClient* player : {&ann, &bob})
            player->post("/push/collect");
        return id;
    }
};

} // namespace

TEST_F(Shares, WhatOthersMakeNamingAPlayerCountsAgainstThemNotAgainstThePlayer) {
    // Strangers' chats with Ann, as many as an account may make, stand for what would take long to make.
    service.addAccounts(64);
    // 4,096 chats shared among 64 strangers make 64 for each. Each row names Ann as one owner and
    // the stranger as creator. The lesser id goes into owner1, hence min and max.
    service.alter("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4095), "
                  "made(i, stranger) AS (SELECT i, printf('%024x', 0xacc0000 + i % 64) FROM n) "
                  "INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator) "
                  "SELECT 'made' || i, 'chat', '{}', min(stranger, '" +
                  ann.id + "'), max(stranger, '" + ann.id + "'), unixepoch(), stranger FROM made");
    // Ann is an owner of 4,096 chats by now but has made none, so her own chat and challenge must
    // pass, and so must a challenge that names her.
    EXPECT_EQ(ann.post("/data/chat/create", chat(ann, bob)).status, 200);
    EXPECT_EQ(ann.post("/data/challenges/create", challenge(ann, eve)).status, 200);
    EXPECT_EQ(bob.post("/data/challenges/create", challenge(bob, ann)).status, 200) << "a friend's";
}

TEST_F(Shares, ADocumentHoldsOneNoticeAndASenderPushesOutOnlyItsOwn) {
    const std::string match = matchOfAnnAndBob(), update = "/data/matches/update";
    ASSERT_EQ(bob.put(update, turn(bob, ann, "2", match)).status, 200);
    const std::string strangers = eve.post("/data/chat/create", chat(eve, ann, "line 0"))["/_id"];
    // A hundred more lines in one chat, each of which replaces the notice of the line before.
    for (int line = 1; line <= 100; ++line)
        ASSERT_EQ(
            eve.post("/data/chat/update",
                     object({{"_id", strangers}, {"action", "updateChat"}, {"lastmsg", fmt::format("line {}", line)}}))
                .status,
            200);
    const ServiceClient::Reply waiting = ann.post("/push/collect");
    // 101 lines and a turn leave two notices, one for each document. The turn stays first, as it
    // came first.
    EXPECT_THAT(waiting.each("/type"), ElementsAre("updateTurn", "newChat"));
    EXPECT_THAT(waiting.each("/matchId"), ElementsAre(match, strangers));
    EXPECT_EQ(waiting["/1/msg"], "line 100") << "the newest";

    // Two strangers with a line in each of their chats send more notices than wait for one account.
    ASSERT_EQ(ann.put(update, turn(ann, bob, "3", match)).status, 200);
    ASSERT_EQ(bob.put(update, turn(bob, ann, "4", match)).status, 200);
    ServiceClient carl(service, "carl", "127.0.0.2");
    // Eve has one chat already, so 63 more bring her to 64. Together the two strangers send 126
    // notices on top of Bob's one, and 100 are kept. Bob's is the oldest, so dropping by age alone
    // would lose it.
    for (const ServiceClient* stranger : {&eve, &carl})
        for (int i = 0; i < 63; ++i)
            ASSERT_EQ(stranger->post("/data/chat/create", chat(*stranger, ann, "hello")).status, 200);
    const std::vector<std::string> notices = ann.post("/push/collect").each("/matchId");
    EXPECT_EQ(notices.size(), 100u);
    EXPECT_THAT(notices, testing::Contains(match)) << "the friend's turn";
}

TEST_F(Shares, StrangersChatLinesPushOutNoTurnOfAFriend) {
    const std::string update = "/data/matches/update";
    // With three turns Bob has more notices waiting than any one stranger, so a rule that drops
    // from the sender with the most would take one of his.
    for (const int turns : {1, 3}) {
        std::vector<std::string> matches;
        for (int i = 0; i < turns; ++i) {
            matches.push_back(matchOfAnnAndBob());
            ASSERT_EQ(bob.put(update, turn(bob, ann, "2", matches.back())).status, 200);
        }
        // Clears the notices of the second turns, so that each match contributes just one later
        // on.
        ann.post("/push/collect");
        for (const std::string& match : matches) {
            // Ann has to move before Bob can again. Her turn sends its notice to Bob, and his
            // fourth leaves the one that counts here.
            ASSERT_EQ(ann.put(update, turn(ann, bob, "3", match)).status, 200);
            ASSERT_EQ(bob.put(update, turn(bob, ann, "4", match)).status, 200);
        }
        // Strangers' chat lines, one each, up to the most that wait, and one more.
        service.alter(fmt::format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) "
                                  "INSERT INTO pushes (account, payload, sender, subject) SELECT '{}', "
                                  "'{{\"type\":\"newChat\"}}', 'stranger' || i, 'chat' || i FROM n",
                                  100 - turns, ann.id));
        ASSERT_EQ(eve.post("/data/chat/create", chat(eve, ann, "hello")).status, 200);
        const std::vector<std::string> types = ann.post("/push/collect").each("/type");
        EXPECT_EQ(types.size(), 100u);
        // One notice had to go, and it must have been a stranger's.
        EXPECT_EQ(std::ranges::count(types, "updateTurn"), turns) << "the friend's turns, of " << turns;
    }
}

TEST_F(Shares, WhatAResendNeedsIsKeptAndNoMore) {
    const std::string match = matchOfAnnAndBob(), update = "/data/matches/update";
    for (int board = 2; board <= 40; ++board) {
        // Ann made the first turn with the match, so the even boards are Bob's and the odd ones
        // hers.
        const ServiceClient& mover = board % 2 ? ann : bob;
        ASSERT_EQ(mover.put(update, turn(mover, mover.id == ann.id ? bob : ann, std::to_string(board), match)).status,
                  200);
    }
    // countRows takes what would follow FROM, so a condition can be added to the table's name.
    EXPECT_LE(service.countRows("receipts WHERE document = '" + match + "'"), 8u) << "of the match's 40 turns";
    // Board 39 is Ann's last turn, and Bob has since answered with 40. Sending it again must be
    // acknowledged as before, yet the stored board must stay at 40.
    EXPECT_EQ(ann.put(update, turn(ann, bob, "39", match)).status, 200) << "the latest but one, sent again";
    EXPECT_EQ(ann.search("/data/matches")["/0/board"], "40");

    // A device's logins by its session token, each signed at another second, and an account's logins on many devices.
    for (int login = 0; login < 20; ++login) {
        // Each login is dated one second before the last, so no two are the same request. The
        // oldest is 19 seconds old, well within what the service accepts.
        ann.date = fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr) - login));
        ASSERT_EQ(ann.login("session_token|" + ann.token).status, 200) << login;
    }
    EXPECT_LE(service.countRows("session_logins"), 8u);
    ServiceClient first(service), newest(service);
    ASSERT_EQ(first.login("email|bob@example.org|secret").status, 200);
    // With the first login that makes 65, one more than the 64 sessions kept, so the oldest must
    // give way while the newest works.
    for (int device = 0; device < 64; ++device)
        ASSERT_EQ(newest.login("email|bob@example.org|secret").status, 200) << device;
    EXPECT_THAT(first.get("/account/me"), IsRefusedWith(401)) << "logs in again";
    EXPECT_EQ(newest.get("/account/me").status, 200);
    EXPECT_EQ(service.countRows("sessions WHERE account = '" + bob.id + "'"), 64u);
}

TEST_F(Shares, DataFromBeforeMakersWereKeptCountsEachDocumentAgainstItsMaker) {
    // Each of Ann and Bob challenges the other, accepts the other's challenge and opens a chat.
    for (const auto& [maker, other] : {std::pair{&ann, &bob}, {&bob, &ann}}) {
        ASSERT_EQ(other->post("/data/challenges/create", challenge(*other, *maker)).status, 200);
        ASSERT_EQ(maker
                      ->post("/data/matches/create",
                             object({{"user2", maker->id}, {"user1", other->id}, {"idplayer2", other->id}}))
                      .status,
                  200);
        ASSERT_EQ(maker->post("/data/chat/create", chat(*maker, *other)).status, 200);
    }
    ASSERT_EQ(bob.post("/data/challenges/create", challenge(bob, eve)).status, 200);
    ASSERT_EQ(eve.post("/data/userprofiles/create", object({{"userid", eve.id}})).status, 200);
    // Empties Bob's notices, so that the last check finds only the one sent after the restart.
    bob.post("/push/collect");
    // The tables are taken back to their earlier layout while no service has them open; the next
    // start has to bring them up to date.
    service.kill();
    service.alter(std::string(beforeBytesWereCounted) +
                  "DROP INDEX documents_by_creator; DROP INDEX documents_by_address; DROP INDEX accounts_by_address; "
                  "DROP INDEX pushes_by_subject; ALTER TABLE documents DROP COLUMN creator; "
                  "ALTER TABLE documents DROP COLUMN address; ALTER TABLE accounts DROP COLUMN address; "
                  "ALTER TABLE pushes DROP COLUMN sender; ALTER TABLE pushes DROP COLUMN subject; "
                  "PRAGMA user_version = 0;");
    // A match that names no challenger tells no maker.
    service.alter("INSERT INTO documents VALUES ('old', 'matches', '{}', '" + std::min(ann.id, bob.id) + "', '" +
                  std::max(ann.id, bob.id) + "', 0)");
    service.restart();
    // Expected rows by maker and collection. The empty maker stands for the match put in by hand,
    // which names no challenger.
    const std::tuple<std::string, const char*, size_t> made[] = {
        {ann.id, "matches", 1},    {ann.id, "chat", 1},         {bob.id, "matches", 1}, {bob.id, "chat", 1},
        {bob.id, "challenges", 1}, {eve.id, "userprofiles", 1}, {"", "matches", 1},
    };
    for (const auto& [maker, collection, count] : made)
        EXPECT_EQ(
            service.countRows(fmt::format("documents WHERE creator = '{}' AND collection = '{}'", maker, collection)),
            count)
            << collection << " of " << (maker.empty() ? "nobody" : maker);
    // Seven rows and no others: the two accepted challenges are gone, and only Bob's to Eve is
    // left.
    EXPECT_EQ(service.countRows("documents"), std::size(made));
    EXPECT_EQ(ann.post("/data/chat/create", chat(ann, bob, "hi")).status, 200);
    EXPECT_THAT(bob.post("/push/collect").each("/type"), ElementsAre("newChat"));
}

TEST(SharesOfAFullService, AreRefusedToTheAddressesThatHoldTheMost) {
    ServiceProcess service({"--max-accounts", "32", "--max-documents", "320"});
    std::vector<ServiceClient> flood;
    // Two players on each of two addresses.
    for (int i = 0; i < 4; ++i)
        flood.emplace_back(service, fmt::format("flood{}", i), i < 2 ? "127.0.0.2" : "127.0.0.3");
    ServiceClient maker(service);
    maker.sourceAddress = "127.0.0.2";
    int made = 0;
    ServiceClient::Reply refused;
    // Each email has a new number, so what finally stops the loop is the bound and not a name
    // already taken.
    while ((refused = maker.post(
                "/account/create",
                fmt::format(R"({{"profile":{{}},"credentials":{{"email":"more{}@x","password":"pw"}}}})", made)))
               .status == 200)
        ++made;
    EXPECT_THAT(refused, IsRefusedWith(503));
    // Seven eighths of 32 is 28, and the flood's four players are among them, which leaves 24.
    EXPECT_EQ(made, 24) << "up to seven eighths of the bound";

    // The flood's players chat with one another, each with each of the others in turn, until the service is nearly
    // full.
    int chats = 0;
    for (bool room = true; room;)
        for (size_t from = 0; from < flood.size() && room; ++from) {
            // The distance to the partner is 1, 2 or 3 and changes after every four chats, so
            // among four players nobody is paired with themselves.
            const ServiceClient& to = flood[(from + 1 + chats / 4 % 3) % flood.size()];
            refused = flood[from].post("/data/chat/create", object({{"user1", flood[from].id}, {"user2", to.id}}));
            room = refused.status == 200;
            chats += room;
        }
    EXPECT_THAT(refused, IsRefusedWith(503));
    // Seven eighths of 320.
    EXPECT_EQ(chats, 280);
    // A move to an unused address doesn't help, because what the account has made still counts
    // against it.
    flood[0].sourceAddress = "127.0.0.20";
    EXPECT_THAT(flood[0].post("/data/chat/create", object({{"user1", flood[0].id}, {"user2", flood[3].id}})),
                IsRefusedWith(503))
        << "nor from an address of its own";

    // Two players of other addresses still make accounts, challenge, accept, chat and play.
    const ServiceClient ann(service, "ann", "127.0.0.9"), bob(service, "bob", "127.0.0.10");
    ASSERT_EQ(bob.post("/data/challenges/create", object({{"user2", bob.id}, {"user1", ann.id}})).status, 200);
    const ServiceClient::Reply match =
        ann.post("/data/matches/create", object({{"user2", ann.id}, {"user1", bob.id}, {"board", "1"}}));
    ASSERT_EQ(match.status, 200);
    EXPECT_EQ(ann.post("/data/chat/create",
                       object({{"user1", ann.id}, {"user2", bob.id}, {"action", "updateChat"}, {"lastmsg", "hi"}}))
                  .status,
              200);
    EXPECT_EQ(bob.put("/data/matches/update",
                      object({{"user2", bob.id}, {"user1", ann.id}, {"board", "2"}, {"_id", match["/_id"]}}))
                  .status,
              200);
}

TEST(SharesOfAFullService, AccountsMadeAtOnceStayWithinTheBound) {
    ServiceProcess service({"--max-accounts", "20"});
    for (int round = 0; round < 5; ++round) {
        // The service goes by its running total, so the total is set back together with the rows.
        service.alter("DELETE FROM accounts; UPDATE totals SET count = 0 WHERE name = 'accounts'");
        std::vector<std::future<void>> creations;
        for (int i = 0; i < 40; ++i)
            creations.push_back(std::async(std::launch::async, [&, i] {
                ServiceClient maker(service);
                // An address for each maker, so that no address's share is reached and only the
                // bound on the whole decides.
                maker.sourceAddress = fmt::format("127.0.{}.{}", 10 + round, i + 1);
                maker.post(
                    "/account/create",
                    fmt::format(R"({{"profile":{{}},"credentials":{{"email":"at.once{}@x","password":"pw"}}}})", i));
            }));
        for (std::future<void>& creation : creations)
            creation.wait();
        // Exactly 20 of 40: more would mean that two requests both took the last place, fewer that
        // room was refused while there was some.
        EXPECT_EQ(service.countRows("accounts"), 20u) << "in round " << round;
    }
}

TEST(SharesOfAFullService, AFloodFromManyAddressesTakesAShrinkingPartOfWhatIsLeft) {
    ServiceProcess service({"--max-documents", "20000"});
    std::vector<ServiceClient> flood;
    for (int i = 0; i < 32; ++i)
        flood.emplace_back(service, fmt::format("flood{}", i), fmt::format("127.0.20.{}", i + 1));
    // What the others have made, up to where the last eighth begins.
    service.alter("UPDATE totals SET count = 17500 WHERE name = 'documents'");

    // Each of the flood's players chats with the next ones, in turn, until none of them may.
    int chats = 0;
    for (bool room = true; room;) {
        // A single refusal doesn't end the loop; it goes on until a whole pass over the 32 players
        // brings no new chat.
        room = false;
        for (size_t from = 0; from < flood.size(); ++from) {
            // The distance runs from 1 to 31, so a player never gets itself as partner.
            const ServiceClient& to = flood[(from + 1 + chats % 31) % flood.size()];
            const ServiceClient::Reply reply =
                flood[from].post("/data/chat/create", object({{"user1", flood[from].id}, {"user2", to.id}}));
            ASSERT_THAT(reply.status, testing::AnyOf(200, 503)) << reply.body;
            room = room || reply.status == 200;
            chats += reply.status == 200;
        }
    }
    // If shares didn't shrink as room runs out, the flood could take all 2,500 and the newcomer
    // below would be refused.
    EXPECT_LT(chats, 1500) << "of the 2,500 left, 32 addresses take about half";
    const ServiceClient newcomer(service, "newcomer", "127.0.0.99");
    EXPECT_EQ(newcomer.post("/data/chat/create", object({{"user1", newcomer.id}, {"user2", flood[0].id}})).status, 200);
}

namespace {

/// What the bytes total says the documents hold, and what they hold.
std::pair<size_t, size_t> bytesCountedAndStored(const ServiceProcess& service) {
    // The first number is the running total, the second is summed afresh from the bodies. The cast
    // makes length count bytes, not characters, and coalesce turns the null sum of an empty table
    // into 0.
    return {service.numberOf("SELECT count FROM totals WHERE name = 'bytes'"),
            service.numberOf("SELECT coalesce(sum(length(CAST(body AS BLOB))), 0) FROM documents")};
}

} // namespace

TEST_F(Shares, TheBytesKeptAreCountedThroughWritesRemovalsExpiryAndRestarts) {
    const auto expectCounted = [&](const char* after) {
        const auto [counted, stored] = bytesCountedAndStored(service);
        EXPECT_EQ(counted, stored) << after;
        // Without this, two zeros would pass as agreement.
        EXPECT_GT(stored, 0u) << after;
    };
    const std::string match = matchOfAnnAndBob();
    // Replaces a short board by a long one, so that a body which grows in place is counted too.
    ASSERT_EQ(bob.put("/data/matches/update", turn(bob, ann, std::string(3000, '2'), match)).status, 200);
    const std::string chats[] = {ann.post("/data/chat/create", chat(ann, bob, "hi"))["/_id"],
                                 eve.post("/data/chat/create", chat(eve, ann, "hello"))["/_id"]};
    // Twenty lines of 900 characters, each of another letter, so that no line looks like one sent
    // again.
    for (int line = 0; line < 20; ++line)
        ASSERT_EQ(
            bob.post("/data/chat/update",
                     object({{"_id", chats[0]}, {"action", "updateChat"}, {"lastmsg", std::string(900, 'a' + line)}}))
                .status,
            200);
    // This profile outlives the deletion and the expiry below, so there are still bytes to compare
    // once the matches and chats are gone.
    ASSERT_EQ(eve.post("/data/userprofiles/create", object({{"userid", eve.id}, {"name", "Eve"}})).status, 200);
    expectCounted("writes and a chat's growth");
    ASSERT_EQ(eve.remove("/data/chat/delete/" + chats[1]).status, 200);
    expectCounted("a deletion");
    // Puts the match and its chat past the age at which the request below removes them.
    service.letHoursPass(49);
    ASSERT_EQ(ann.post("/run/removeoldmatches").status, 200);
    ASSERT_EQ(service.countRows("documents WHERE collection IN ('matches', 'chat')"), 0u);
    expectCounted("an idle match and its chat expired");

    ASSERT_EQ(ann.post("/data/chat/create", chat(ann, bob, std::string(1000, 'z'))).status, 200);
    // Both numbers are kept, so after the restart the total and the stored bytes must each be
    // unchanged, not merely equal to one another.
    const auto before = bytesCountedAndStored(service);
    service.kill();
    service.restart();
    EXPECT_EQ(bytesCountedAndStored(service), before) << "across a kill";

    // A data directory from before bytes were counted has them summed when it starts.
    service.kill();
    // Removes the triggers, the column and the total. The next start must sum what is stored and
    // put the counting back, which the write after it proves.
    service.alter(beforeBytesWereCounted);
    service.restart();
    EXPECT_EQ(bytesCountedAndStored(service), before) << "from before";
    ASSERT_EQ(bob.post("/data/chat/create", chat(bob, ann, "more")).status, 200);
    expectCounted("a write after the upgrade");
}

TEST(SharesOfAFullService, AFloodOfFullChatsFillsOnlyItsPartOfTheBytes) {
    constexpr size_t bound = 1 << 20;
    ServiceProcess service({"--max-bytes", std::to_string(bound)});
    std::vector<ServiceClient> flood;
    for (int i = 0; i < 4; ++i)
        flood.emplace_back(service, fmt::format("flood{}", i), i < 2 ? "127.0.0.2" : "127.0.0.3");

    // Each of the flood's players fills a chat with the next one's, then another, until the service refuses.
    const std::string line(1000, 'x');
    // An empty id means that the player has to open a new chat with its next line.
    std::vector<std::string> chats(flood.size());
    ServiceClient::Reply refused;
    // The status is 0 before the first request, which lets the loop begin.
    for (int lines = 0; refused.status == 0 || refused.status == 200; ++lines) {
        const size_t from = lines % flood.size();
        const ServiceClient& to = flood[(from + 1) % flood.size()];
        // A chat keeps its newest 128 KiB of lines, so some 140 lines fill it.
        if (lines / flood.size() % 140 == 0)
            chats[from].clear();
        // An update leaves the id alone, while a new chat's id is taken from its reply. The
        // fourfold turn order means 560 requests pass before the players start new chats.
        refused = chats[from].empty()
                      ? flood[from].post("/data/chat/create", chat(flood[from], to, line))
                      : flood[from].post("/data/chat/update",
                                         object({{"_id", chats[from]}, {"action", "updateChat"}, {"lastmsg", line}}));
        if (chats[from].empty())
            chats[from] = refused["/_id"];
    }
    EXPECT_THAT(refused, IsRefusedWith(503));
    EXPECT_THAT(refused.body, HasSubstr(std::to_string(bound) + " bytes"));
    // The total must agree with the stored bytes right after a refusal, so a refused write may not
    // have been counted.
    const auto [counted, stored] = bytesCountedAndStored(service);
    EXPECT_EQ(counted, stored);
    EXPECT_GE(stored, bound * 7 / 8) << "the flood had the service to itself up to the last eighth";
    // Seven eighths of 1,048,576 is 917,504 bytes. The last line accepted may carry the sum a
    // little past that mark, hence the margin of three lines.
    EXPECT_LT(stored, bound * 7 / 8 + 3 * line.size()) << "and none of the last eighth";
    flood[0].sourceAddress = "127.0.0.20";
    EXPECT_THAT(flood[0].post("/data/chat/create", chat(flood[0], flood[2], line)), IsRefusedWith(503))
        << "nor from an address of its own";

    // Two players of other addresses still challenge, accept, chat and play.
    const ServiceClient ann(service, "ann", "127.0.0.9"), bob(service, "bob", "127.0.0.10");
    ASSERT_EQ(bob.post("/data/challenges/create", challenge(bob, ann)).status, 200);
    const ServiceClient::Reply match = ann.post("/data/matches/create", turn(ann, bob, std::string(2000, '1')));
    ASSERT_EQ(match.status, 200);
    const ServiceClient::Reply talk = ann.post("/data/chat/create", chat(ann, bob, "hi"));
    ASSERT_EQ(talk.status, 200);
    EXPECT_EQ(
        bob.post("/data/chat/update", object({{"_id", talk["/_id"]}, {"action", "updateChat"}, {"lastmsg", line}}))
            .status,
        200);
    EXPECT_EQ(bob.put("/data/matches/update", turn(bob, ann, std::string(2000, '2'), match["/_id"])).status, 200);
}
