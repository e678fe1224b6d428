#pragma once

#include "support/ChildProcess.h"
#include "support/TempDir.h"

/// The real service on a free loopback port, with data of its own.
class ServiceProcess {
public:
    static constexpr const char* key = "00000000-1111-2222-3333-444444444444";
    static constexpr const char* secret = "0123456789abcdef0123456789abcdef";

    /// `flags` go on the command line, such as "--trust-facebook".
    explicit ServiceProcess(std::vector<std::string> flags = {});

    /// "http://127.0.0.1:PORT"
    const std::string& url() const { return address; }
    std::filesystem::path dataDir() const { return directory.path(); }

    /// As kill -9 does.
    void kill() { process.reset(); }
    /// Kills it if it runs, and starts it on the same port with the same data.
    void restart();
    /// Makes every document, and every receipt of a stored write, that much older.
    void letHoursPass(int hours) const;
    /// Accounts that nobody logs in to, made at once for what needs many players. Gives their ids.
    std::vector<std::string> addAccounts(int count) const;
    /// As the service's data holds them.
    std::size_t countRows(const std::string& table) const;
    /// The number that a query of the service's data gives, such as "SELECT count FROM totals".
    std::size_t numberOf(const std::string& query) const;
    /// Runs SQL on the service's data while it runs, to stand for what would take long to make through requests.
    void alter(const std::string& sql) const;
    /// What the service's process holds in memory, in MiB.
    double residentMiB() const;

private:
    bool start(const std::string& port);

    TempDir directory;
    std::vector<std::string> flags;
    std::string address;
    std::optional<ChildProcess> process;
};
