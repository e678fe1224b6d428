/*
 * Starts the service: main reads the options and the two keys, creates and locks the data
 * directory, opens the database in it, then wires the API to the HTTP server and serves. The lock
 * comes before the database, so a second process on the same directory stops without opening it.
 * Setup failures are thrown, and the handler around main turns them into one line on stderr and a
 * failing exit status.
 */
#include "Api.h"
#include "HttpServer.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

std::string requiredVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing counts as missing, so the service stops at startup instead of
    // running with a blank key.
    if (!value || !*value)
        throw std::runtime_error(name + " is not set");
    return value;
}

std::string urlOf(const std::string& address, int port) {
    const bool isIpv6 = address.find(':') != address.npos;
    return "http://" + (isIpv6 ? '[' + address + ']' : address) + ':' + std::to_string(port);
}

/// A port number, written in decimal digits alone.
std::string portError(const std::string& text) {
    int port = -1;
    // The parse stops at the first character that is no digit, so "80a" ends early and is refused,
    // "-1" parses but falls below 0, and a number too large for an int sets the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        return text + " is not a port number from 0 to 65535";
    // To CLI11, an empty string from a validator means that the value is accepted.
    return {};
}

void makeDataDirectory(const std::filesystem::path& directory) {
    if (directory.empty())
        throw std::runtime_error("--data-dir needs a directory");
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        throw std::runtime_error("can't make the data directory " + directory.string() + ": " + error.message());
}

/// Two services on one directory would each count failed logins and new accounts apart, so one holds it until it ends,
/// however it ends. Not service.lock, which ./run holds while it starts one.
void lockDataDirectory(const std::filesystem::path& directory) {
    const std::filesystem::path lockFile = directory / "in-use.lock";
    // The descriptor stays open after success, because closing it would release the lock.
    // O_CLOEXEC keeps a program executed from this process from inheriting it and holding the lock
    // longer.
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        throw std::runtime_error("can't open " + lockFile.string() + ": " + std::strerror(errno));
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for its
    // holder.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error(errno == EWOULDBLOCK
                                     ? "another service is using the data directory " + directory.string()
                                     : "can't lock " + lockFile.string() + ": " + std::strerror(errno));
}

/// A bound on what the service keeps in all, which an operator sizes to the disk.
void addBound(CLI::App& commandLine, const std::string& name, int64_t& bound, const std::string& description) {
    // The bound's current value is shown as the default in the help, and parsing writes through
    // the reference, so it must outlive the parse. Zero and negative numbers are refused.
    commandLine.add_option(name, bound, description)->capture_default_str()->check(CLI::PositiveNumber);
}

} // namespace

int main(int argc, char** argv) try {
    std::filesystem::path dataDir;
    std::string address = "127.0.0.1";
    int port = 0;
    service::Settings settings;

    CLI::App commandLine("Quadrello's online service. Reads QUADRELLO_API_KEY and QUADRELLO_API_SECRET.");
    commandLine.add_option("--data-dir", dataDir, "Where accounts and matches are kept")->required();
    commandLine.add_option("--port", port, "0, the default, picks a free one")
        ->check(CLI::Validator(portError, "PORT"));
    commandLine.add_option("--bind", address, "The address to listen on")->capture_default_str();
    addBound(commandLine, "--max-documents", settings.bounds.documents,
             "The most documents kept in all; near it, the addresses and accounts that made the most are refused "
             "first");
    addBound(commandLine, "--max-bytes", settings.bounds.bytes,
             "The most bytes that the documents kept may hold in all, as their JSON; a challenge is 2 KiB at the most, "
             "a profile 32 KiB, a match 64 KiB and a chat 160 KiB. Near it, the addresses and accounts that hold the "
             "most are refused first");
    addBound(commandLine, "--max-accounts", settings.bounds.accounts,
             "The most accounts kept in all; near it, the addresses that made the most are refused first");
    commandLine.add_flag("--trust-facebook", settings.trustFacebook, "For tests: believe every Facebook login");
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // Success derives from ParseError, so it must be caught first, or --help would be reported
        // as a failure.
        return commandLine.exit(help);
    } catch (const CLI::ParseError& failure) {
        std::cerr << "quadrello-service: " << failure.what() << " (see --help)\n";
        return EXIT_FAILURE;
    }
    // Read only after the parse, so that --help works without the keys being set.
    settings.apiKey = requiredVariable("QUADRELLO_API_KEY");
    settings.apiSecret = requiredVariable("QUADRELLO_API_SECRET");

    // Must precede whatever creates files: it strips group and other permissions from the
    // directory, the lock file and the database made below.
    umask(S_IRWXG | S_IRWXO);
    makeDataDirectory(dataDir);
    lockDataDirectory(dataDir);
    service::Database database(dataDir / "service.db");
    service::Api api(database, settings);
    // Both handlers hold the API by reference, so it is declared before the server and destroyed
    // after it.
    service::HttpServer server([&](const httplib::Request& request) { return api.answer(request); },
                               [&](const httplib::Request& arrival) { return api.workOf(arrival); });

    // With port 0 the number is known only now, so the variable is overwritten before it is
    // printed.
    port = server.open(address, port);
    std::cout << "listening on " << urlOf(address, port) << std::endl;
    server.serve();
} catch (const std::exception& failure) {
    std::cerr << "quadrello-service: " << failure.what() << '\n';
    return EXIT_FAILURE;
}
