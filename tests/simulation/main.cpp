// The game as one device of an account in the explorer of its histories: the driver's commands, and the steps of
// AccountSteps as commands of their own.

#include "driver/Driver.h"
#include "simulation/AccountSteps.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <map>

namespace {

using Step = std::function<Json(const Json& command)>;

// Each command is an array with its name at index 0 and its arguments after it: ["power-up", 2]
// calls buyPowerUp(2). Steps that yield nothing return an empty Json, so every command still has a
// value to print.
const std::map<std::string, Step, std::less<>>& steps() {
    static const std::map<std::string, Step, std::less<>> table{
        {"login",
         [](const Json& c) {
             AccountSteps::logIn(c[1].asText(), c[2].asText());
             return Json();
         }},
        {"coin-pack",
         [](const Json& c) {
             AccountSteps::buyCoinPack(c[1].asInteger());
             return Json();
         }},
        {"power-up", [](const Json& c) { return Json(AccountSteps::buyPowerUp(c[1].asInteger())); }},
        {"world", [](const Json& c) { return Json(AccountSteps::buyWorld(c[1].asInteger())); }},
        {"loadout",
         [](const Json& c) {
             AccountSteps::playLoadout(c[1].asText(), c[2].asInteger());
             return Json();
         }},
        {"result",
         [](const Json& c) { return Json(AccountSteps::countResult(c[1].asText(), c[2].asFlag(), c[3].asInteger())); }},
        {"last-turn",
         [](const Json& c) {
             AccountSteps::playLastTurn(c[1], c[2].asInteger());
             return Json();
         }},
        {"save",
         [](const Json&) {
             AccountSteps::save();
             return Json();
         }},
        {"refresh",
         [](const Json&) {
             AccountSteps::refresh();
             return Json();
         }},
        {"values", [](const Json&) { return AccountSteps::values(); }},
    };
    return table;
}

} // namespace

int main(int argc, char** argv) try {
    Driver::Options options{.settings = GameSettings::fromEnvironment()};
    CLI::App app("One device of an account, for the explorer of the account's histories.");
    app.add_option("--data-dir", options.dataDirectory, "Where settings and kept changes are")->required();
    app.add_option("--seed", options.seed, "Seeds the random generator");
    // The macro returns from main on bad arguments or a help request. The driver is built after it
    // because parsing fills the options.
    CLI11_PARSE(app, argc, argv);

    // One driver serves the whole input, so what a command changes in this process is still there
    // for the next.
    Driver driver(options);
    for (std::string line; std::getline(std::cin, line);) {
        const Json command = Json::parse(line);
        const auto step = steps().find(command[0].asText());
        // A name in the step table wins over a driver command of the same name. std::endl flushes
        // each answer, so a program that waits for it before sending its next command does not
        // stall.
        std::cout << (step == steps().end() ? driver.execute(command) : step->second(command)).dump() << std::endl;
    }
    return 0;
} catch (const std::exception& error) {
    // An exception from any command ends the process with status 1, and the remaining input lines
    // are not read.
    std::cerr << "quadrello-sim-device: " << error.what() << '\n';
    return 1;
}
