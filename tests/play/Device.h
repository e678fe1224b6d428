#pragma once

#include "driver/Controls.h"
#include "play/FaultyProxy.h"
#include "support/ServiceProcess.h"

/// The game in a process of its own, with its own data and its own way to the service.
class Device : public Controls {
public:
    struct Options {
        std::string frame = "768x1024";
        int framesPerSecond = 60;
        int seed = 1;
    };

    Device(const ServiceProcess& service, Options options) : network(service.url()), options(std::move(options)) {}

    Json execute(const Json& command) override;

    /// Starts the game on the same data, after a kill -9 if it runs.
    void launch();
    /// Whether the game ends cleanly: under the sanitizers, that it has leaked nothing.
    bool shutDown() { return process->finish(); }

    FaultyProxy network;

private:
    Options options;
    TempDir data;
    std::optional<ChildProcess> process;
};
