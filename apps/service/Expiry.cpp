#include "Expiry.h"

#include <chrono>

namespace service {
namespace {

constexpr int64_t idleSeconds = std::chrono::seconds(std::chrono::days(2)).count();
/// A device that stored a match's last turn and never heard so sends it again when it comes back: until then the
/// turn's receipt tells it apart from one that the service never took, whatever became of the match.
constexpr int64_t receiptSeconds = std::chrono::seconds(std::chrono::days(60)).count();
constexpr const char *won = "oldwon", *lost = "oldlose";

void noteOutcome(Database& database, const std::string& account, const char* outcome) {
    database.run("INSERT INTO expired_results VALUES (?, ?)", {account, outcome});
}

void noteOutcomes(Database& database, const JsonObject& match) {
    const std::string toMove = match.text("user1"), winner = match.text("idwon");
    if (winner.empty()) {
        noteOutcome(database, toMove, lost);
        noteOutcome(database, match.text("user2"), won);
    } else {
        // It was finished, and the player who finished it has seen the result.
        noteOutcome(database, toMove, winner == toMove ? won : lost);
    }
}

std::vector<std::string> removeIdle(Database& database, const char* collection, const std::string& account) {
    return database.run("DELETE FROM documents WHERE collection = ? AND ? IN (owner1, owner2) "
                        "AND touched <= unixepoch() - ? RETURNING body",
                        {collection, account, idleSeconds});
}

} // namespace

JsonObject removeOldMatches(Database& database, const std::string& account) {
    removeIdle(database, "challenges", account);
    for (const std::string& match : removeIdle(database, "matches", account))
        noteOutcomes(database, JsonObject::parse(match));
    // A chat belongs to a match, so it goes once it is as idle and none of the player's matches names it any more.
    database.run("DELETE FROM documents WHERE collection = 'chat' AND ? IN (owner1, owner2) "
                 "AND touched <= unixepoch() - ? AND id NOT IN (SELECT json_extract(body, '$.chat') FROM documents "
                 "WHERE collection = 'matches' AND ? IN (owner1, owner2) AND json_extract(body, '$.chat') IS NOT NULL)",
                 {account, idleSeconds, account});
    database.run("DELETE FROM receipts WHERE touched <= unixepoch() - ? AND document NOT IN (SELECT id FROM documents)",
                 {receiptSeconds});

    JsonObject report;
    for (const char* outcome : {won, lost}) {
        const auto told = database.run("DELETE FROM expired_results WHERE account = ? AND outcome = ? RETURNING 1",
                                       {account, outcome});
        report.set(outcome, std::ssize(told));
    }
    return report;
}

} // namespace service
