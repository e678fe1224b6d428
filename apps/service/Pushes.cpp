/*
 * Keeps each account's waiting notifications in the pushes table. queue replaces the notice on the
 * same subject, adds the new one and, past the limit, makes room by its rule of who loses first;
 * collect reads the rows out and empties them.
 */
#include "Pushes.h"

namespace service::pushes {

constexpr int64_t maxWaiting = 100;

void queue(Database& database, const Notice& notice, const JsonObject& payload) {
    database.run("DELETE FROM pushes WHERE account = ? AND subject = ?", {notice.account, notice.subject});
    database.run("INSERT INTO pushes (account, payload, sender, subject) VALUES (?, ?, ?, ?)",
                 {notice.account, payload.json(), notice.sender, notice.subject});
    // A call adds one row at most, so an account at 100 reaches 101 here, and dropping a single
    // row brings it back to the limit.
    const int64_t waiting =
        std::stoll(database.first("SELECT count(*) FROM pushes WHERE account = ?", {notice.account}).value_or("0"));
    if (waiting <= maxWaiting)
        return;
    // Chat lines go before turns, challenges and matches, so that strangers' lines never push out a friend's turn.
    database.run("DELETE FROM pushes WHERE id = ("
                 "WITH waiting AS (SELECT id, sender, json_extract(payload, '$.type') = 'newChat' AS chat "
                 "FROM pushes WHERE account = ?), "
                 "loser AS (SELECT chat, sender FROM waiting GROUP BY chat, sender "
                 "ORDER BY chat DESC, count(*) DESC, min(id) LIMIT 1) "
                 "SELECT min(id) FROM waiting JOIN loser USING (chat, sender))",
                 {notice.account});
}

std::string collect(Database& database, const std::string& account) {
    // The payloads are read before the delete, since nothing else keeps them.
    const auto payloads = database.run("SELECT payload FROM pushes WHERE account = ? ORDER BY id", {account});
    database.run("DELETE FROM pushes WHERE account = ?", {account});
    return jsonArray(payloads);
}

} // namespace service::pushes
