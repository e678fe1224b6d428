/*
 * Reads the options, then runs one driver over standard input until it ends, answering each line
 * before reading the next.
 */
#include "driver/Driver.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <iostream>

int main(int argc, char** argv) try {
    Driver::Options options{.seed = std::time(nullptr), .settings = GameSettings::fromEnvironment()};
    std::array<int, 2> frame{768, 1024};

    CLI::App app("Plays Quadrello without a window: one JSON command a line on standard input, one answer a line.");
    app.add_option("--data-dir", options.dataDirectory, "Where settings and saved matches are kept")->required();
    app.add_option("--frame", frame, "The screen in pixels, as 768x1024")->delimiter('x')->check(CLI::Range(1, 8192));
    app.add_option("--seed", options.seed, "Seeds the random generator in place of the time");
    app.add_option("--fps", options.framesPerSecond, "Frames a second of the virtual clock")
        ->check(CLI::Range(1, 1000));
    // On bad options or a request for help, this macro returns from main, so no driver is built.
    CLI11_PARSE(app, argc, argv);
    options.frame = {static_cast<float>(frame[0]), static_cast<float>(frame[1])};

    Driver driver(options);
    // The flush in endl matters: a caller that waits for its answer before sending the next
    // command would otherwise hang.
    for (std::string line; std::getline(std::cin, line);)
        std::cout << driver.execute(Json::parse(line)).dump() << std::endl;
    return 0;
} catch (const std::exception& error) {
    // An escaping exception ends the whole session; its message stays out of the answers on
    // standard output.
    std::cerr << "quadrello-driver: " << error.what() << '\n';
    return 1;
}
