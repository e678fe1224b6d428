#pragma once

#include "driver/Controls.h"
#include "play/FaultyProxy.h"
#include "support/ServiceProcess.h"

#include <atomic>

/// The game in a process of its own, with its own data and its own way to the service.
class Device : public Controls {
public:
    struct Options {
        std::string frame = "768x1024";
        int framesPerSecond = 60;
        int seed = 1;
    };

    Device(const ServiceProcess& service, Options options)
        : network(service.url(), [this] { killByNetwork(); }), options(std::move(options)) {}

    Json execute(const Json& command) override;

    /// Starts the game on the same data, after a kill -9 if it runs.
    void launch();
    /// Whether the game ends cleanly: under the sanitizers, that it has leaked nothing.
    bool shutDown() { return process->finish(); }
    /// Since the network's Fault::Kill, until the next launch. Meanwhile every command answers null.
    bool wasKilled() const { return killed; }

    /// Where the game keeps its settings and saved matches.
    const std::filesystem::path& dataDirectory() const { return data.path(); }
    /// Kills the game, if it runs, and puts a copy of `source` in place of its data, as a player does who copies
    /// the game's directory from another computer or restores a backup. The next launch starts on it.
    void takeDataFrom(const std::filesystem::path& source);
    /// Kills the game, if it runs, and changes what its store holds under `key`, as another version of the game would
    /// have left it.
    void storeAsLeft(std::string_view key, std::string_view value);

    FaultyProxy network;

private:
    void killByNetwork();

    std::atomic<bool> killed = false;
    Options options;
    TempDir data;
    std::optional<ChildProcess> process;
};
