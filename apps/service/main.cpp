#include "Api.h"
#include "HttpServer.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <iostream>

namespace {

std::string requiredVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value)
        throw std::runtime_error(name + " is not set");
    return value;
}

std::string urlOf(const std::string& address, int port) {
    const bool isIpv6 = address.find(':') != address.npos;
    return "http://" + (isIpv6 ? '[' + address + ']' : address) + ':' + std::to_string(port);
}

} // namespace

int main(int argc, char** argv) try {
    std::filesystem::path dataDir;
    std::string address = "127.0.0.1";
    int port = 0;
    service::Settings settings;

    CLI::App commandLine("Quadrello's online service. Reads QUADRELLO_API_KEY and QUADRELLO_API_SECRET.");
    commandLine.add_option("--data-dir", dataDir, "Where accounts and matches are kept")->required();
    commandLine.add_option("--port", port, "0, the default, picks a free one")->check(CLI::Range(0, 65535));
    commandLine.add_option("--bind", address, "The address to listen on")->capture_default_str();
    commandLine.add_flag("--trust-facebook", settings.trustFacebook, "For tests: believe every Facebook login");
    CLI11_PARSE(commandLine, argc, argv);
    settings.apiKey = requiredVariable("QUADRELLO_API_KEY");
    settings.apiSecret = requiredVariable("QUADRELLO_API_SECRET");

    umask(S_IRWXG | S_IRWXO);
    std::filesystem::create_directories(dataDir);
    service::Database database(dataDir / "service.db");
    service::Api api(database, settings);
    service::HttpServer server([&](const httplib::Request& request) { return api.answer(request); });

    port = server.open(address, port);
    std::cout << "listening on " << urlOf(address, port) << std::endl;
    server.serve();
} catch (const std::exception& failure) {
    std::cerr << "quadrello-service: " << failure.what() << '\n';
    return EXIT_FAILURE;
}
