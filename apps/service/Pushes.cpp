#include "Pushes.h"

namespace service::pushes {

constexpr int64_t maxWaiting = 100;

void queue(Database& database, const Notice& notice, const JsonObject& payload) {
    database.run("DELETE FROM pushes WHERE account = ? AND subject = ?", {notice.account, notice.subject});
    database.run("INSERT INTO pushes (account, payload, sender, subject) VALUES (?, ?, ?, ?)",
                 {notice.account, payload.json(), notice.sender, notice.subject});
    const int64_t waiting =
        std::stoll(database.first("SELECT count(*) FROM pushes WHERE account = ?", {notice.account}).value_or("0"));
    if (waiting <= maxWaiting)
        return;
    database.run(
        "DELETE FROM pushes WHERE id = (SELECT min(id) FROM pushes WHERE account = ?1 AND sender = "
        "(SELECT sender FROM pushes WHERE account = ?1 GROUP BY sender ORDER BY count(*) DESC, min(id) LIMIT 1))",
        {notice.account});
}

std::string collect(Database& database, const std::string& account) {
    const auto payloads = database.run("SELECT payload FROM pushes WHERE account = ? ORDER BY id", {account});
    database.run("DELETE FROM pushes WHERE account = ?", {account});
    return jsonArray(payloads);
}

} // namespace service::pushes
