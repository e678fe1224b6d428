#include "Desktop.h"

#include <fmt/format.h>

#include <cstdlib>

int main(int argc, char** argv) {
    try {
        if (const auto options = desktop::Options::parse(argc, argv))
            desktop::Desktop(*options, GameSettings::fromEnvironment()).run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "quadrello: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
