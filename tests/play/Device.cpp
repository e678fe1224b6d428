/*
 * Runs the game as a child process and speaks to it in lines of JSON, one answer for each command.
 * The process is replaced at each launch while the data directory stays, so a new run finds what
 * the last one kept. A flag tells a kill by the network from a crash.
 */
#include "play/Device.h"

#include "engine/KeyValueStore.h"
#include "engine/Paths.h"

#include <fmt/format.h>

void Device::killByNetwork() {
    // Set before the kill: a command waiting for its answer must find it when the line ends, or it
    // would throw as for a crash.
    killed = true;
    process->kill();
}

void Device::launch() {
    killed = false;
    std::vector<std::string> command{QUADRELLO_DRIVER};
    command.push_back(fmt::format("--data-dir={}", data.path().string()));
    command.push_back(fmt::format("--frame={}", options.frame));
    command.push_back(fmt::format("--fps={}", options.framesPerSecond));
    // Raised at each launch, so that a relaunch does not repeat the last run's seed.
    command.push_back(fmt::format("--seed={}", options.seed++));
    process.emplace(command, std::vector{fmt::format("QUADRELLO_API_URL={}", network.url()),
                                         fmt::format("QUADRELLO_API_KEY={}", ServiceProcess::key),
                                         fmt::format("QUADRELLO_API_SECRET={}", ServiceProcess::secret)});
}

Json Device::execute(const Json& command) {
    process->writeLine(command.dump());
    const std::optional<std::string> answer = process->readLine();
    if (!answer && killed)
        return {};
    if (!answer)
        throw std::runtime_error("the game crashed or hung on " + command.dump());
    return Json::parse(*answer);
}

void Device::takeDataFrom(const std::filesystem::path& source) {
    // The game must be gone before its files are replaced, or it could write over them.
    process.reset();
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        std::filesystem::remove_all(entry.path());
    std::filesystem::copy(source, data.path(), std::filesystem::copy_options::recursive);
}

void Device::storeAsLeft(std::string_view key, std::string_view value) {
    process.reset();
    engine::KeyValueStore store(engine::storeFileIn(data.path()));
    store.setString(key, value);
}
