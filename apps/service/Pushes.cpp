#include "Pushes.h"

namespace service::pushes {

constexpr int64_t maxWaiting = 100;

void queue(Database& database, const std::string& account, const JsonObject& payload) {
    database.run("INSERT INTO pushes (account, payload) VALUES (?, ?)", {account, payload.json()});
    database.run("DELETE FROM pushes WHERE id IN "
                 "(SELECT id FROM pushes WHERE account = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
                 {account, maxWaiting});
}

std::string collect(Database& database, const std::string& account) {
    const auto payloads = database.run("SELECT payload FROM pushes WHERE account = ? ORDER BY id", {account});
    database.run("DELETE FROM pushes WHERE account = ?", {account});
    return jsonArray(payloads);
}

} // namespace service::pushes
