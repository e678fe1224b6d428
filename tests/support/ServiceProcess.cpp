/*
 * Runs the service as a child process and reaches into its database from outside. Both the
 * constructor and restart go through start, which launches the process and waits for its greeting
 * to learn the address. The functions that touch the data all end in runOnData, which opens a
 * connection of its own for each call.
 */
#include "support/ServiceProcess.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fstream>
#include <stdexcept>
#include <thread>

using namespace std::literals;

ServiceProcess::ServiceProcess(std::vector<std::string> flags) : flags(std::move(flags)) {
    // Port 0 lets the system choose a free port, which start then learns from the greeting.
    if (!start("0"))
        throw std::runtime_error("the service did not start");
}

void ServiceProcess::restart() {
    // The port is an ephemeral one, so some connection may borrow it for a moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (start(address.substr(address.rfind(':') + 1)))
            return;
        std::this_thread::sleep_for(100ms);
    }
    throw std::runtime_error("the service did not start again");
}

bool ServiceProcess::start(const std::string& port) {
    std::vector<std::string> command{QUADRELLO_SERVICE, "--data-dir", dataDir(), "--port", port};
    command.insert(command.end(), flags.begin(), flags.end());
    // emplace destroys the old process before it makes the new one, so the port and the data are
    // given up first.
    process.emplace(
        command, std::vector{fmt::format("QUADRELLO_API_KEY={}", key), fmt::format("QUADRELLO_API_SECRET={}", secret)});

    constexpr std::string_view greeting = "listening on ";
    // No line at all counts as a wrong greeting, and so as a failed start.
    const std::string line = process->readLine().value_or("");
    if (!line.starts_with(greeting))
        return false;
    address = line.substr(greeting.size());
    return true;
}

namespace {

/// Reads or changes the service's data behind its back, as time or an administrator would, while it runs. Gives the
/// number that a count selects.
std::size_t runOnData(const ServiceProcess& service, const std::string& sql) {
    sqlite3* database = nullptr;
    sqlite3_open((service.dataDir() / "service.db").c_str(), &database);
    // Waits up to 5 seconds while the service holds a lock, rather than failing at once.
    sqlite3_busy_timeout(database, 5000);
    std::size_t rows = 0;
    // Called for each row, so the last row's first column stays. A statement without rows, such as
    // an UPDATE, leaves 0.
    const auto count = [](void* rows, int, char** values, char**) {
        *static_cast<std::size_t*>(rows) = std::stoul(values[0]);
        return 0;
    };
    const int result = sqlite3_exec(database, sql.c_str(), count, &rows, nullptr);
    // Copied before the connection closes, as the message belongs to it.
    const std::string error = sqlite3_errmsg(database);
    sqlite3_close(database);
    if (result != SQLITE_OK)
        throw std::runtime_error("the service's data could not be reached: " + error);
    return rows;
}

} // namespace

void ServiceProcess::letHoursPass(int hours) const {
    for (const char* table : {"documents", "receipts"})
        alter(fmt::format("UPDATE {} SET touched = touched - 3600 * {}", table, hours));
}

void ServiceProcess::alter(const std::string& sql) const {
    runOnData(*this, sql);
}

std::vector<std::string> ServiceProcess::addAccounts(int count) const {
    std::vector<std::string> ids;
    // One transaction for all the rows spares a commit for each.
    std::string sql = "BEGIN;";
    for (int i = 0; i < count; ++i) {
        // Ids have 24 hex digits: i = 10 gives 17 zeros and then acc000a. The numbering starts
        // again at each call.
        ids.push_back(fmt::format("{:024x}", 0xacc0000 + i));
        sql += fmt::format("INSERT INTO accounts (id, body) VALUES ('{0}', '{{\"_id\":\"{0}\"}}');", ids.back());
    }
    alter(sql + "COMMIT;");
    return ids;
}

std::size_t ServiceProcess::countRows(const std::string& table) const {
    return runOnData(*this, "SELECT count(*) FROM " + table);
}

std::size_t ServiceProcess::numberOf(const std::string& query) const {
    return runOnData(*this, query);
}

double ServiceProcess::residentMiB() const {
    std::ifstream status(fmt::format("/proc/{}/status", process->id()));
    // The line gives kB, so 51200 becomes 50. If the process is gone, no line is read and the
    // error below follows.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("the service's memory can't be read");
}
