#include "bench/Service.h"

#include "support/ServiceClient.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace bench {
namespace {

using benchmark::State;
using namespace std::chrono_literals;

ServiceProcess& service() {
    static ServiceProcess running;
    return running;
}

/// A player of its own for each client, with an opponent and a chat between them, as a match has.
struct Player {
    explicit Player(int number)
        : self(service(), fmt::format("player{}", number), fmt::format("127.0.4.{}", number + 1)),
          opponent(service(), fmt::format("opponent{}", number), fmt::format("127.0.5.{}", number + 1)),
          chat(self.post("/data/chat/create",
                         fmt::format(R"({{"user1":"{}","user2":"{}"}})", self.id, opponent.id))["/_id"]) {}

    /// The chat overlay's read, or a line said in it; true when it is answered.
    bool read() const { return self.search("/data/chat", "{'idChat':'" + chat + "'}").status == 200; }
    bool write() const {
        return self.post("/data/chat/update",
                         fmt::format(R"({{"lastmsg":"hello there","action":"updateChat","_id":"{}"}})", chat))
                   .status == 200;
    }

    ServiceClient self, opponent;
    std::string chat;
};

/// Made one at a time and kept, since making accounts is slow on purpose.
const Player& playerFor(int number) {
    static std::mutex guard;
    static std::map<int, std::unique_ptr<Player>> players;
    const std::scoped_lock lock(guard);
    std::unique_ptr<Player>& player = players[number];
    if (!player)
        player = std::make_unique<Player>(number);
    return *player;
}

void requests(State& state, bool (Player::*request)() const) {
    const Player& player = playerFor(state.thread_index());
    int64_t refused = 0;
    for (auto _ : state)
        refused += !(player.*request)();
    state.SetItemsProcessed(state.iterations());
    state.counters["refused"] = {static_cast<double>(refused), benchmark::Counter::kAvgThreads};
}

void reads(State& state) {
    requests(state, &Player::read);
}

void writes(State& state) {
    requests(state, &Player::write);
}

/// A minute of 16 clients that read and write alike, and what the service holds meanwhile.
void memoryUnderLoad(State& state) {
    constexpr int clients = 16;
    for (int client = 0; client < clients; ++client)
        playerFor(client);
    for (auto _ : state) {
        std::atomic<bool> done = false;
        std::atomic<int64_t> answered = 0;
        std::vector<std::jthread> load;
        for (int client = 0; client < clients; ++client)
            load.emplace_back([&, client] {
                const Player& player = playerFor(client);
                for (int i = 0; !done; ++i)
                    answered += i % 2 ? player.write() : player.read();
            });
        const double start = service().residentMiB();
        double peak = start;
        for (int second = 0; second < 60; ++second) {
            std::this_thread::sleep_for(1s);
            peak = std::max(peak, service().residentMiB());
        }
        done = true;
        load.clear();
        state.counters["start_MiB"] = start;
        state.counters["peak_MiB"] = peak;
        state.counters["end_MiB"] = service().residentMiB();
        state.counters["requests_per_second"] = static_cast<double>(answered) / 60;
    }
}

} // namespace

void registerService() {
    using benchmark::RegisterBenchmark;
    for (const int clients : {1, 16, 64}) {
        RegisterBenchmark("service/reads", reads)->Threads(clients)->MinTime(2)->UseRealTime();
        RegisterBenchmark("service/writes", writes)->Threads(clients)->MinTime(2)->UseRealTime();
    }
    RegisterBenchmark("service/memoryUnderLoad", memoryUnderLoad)->Iterations(1)->UseRealTime();
}

} // namespace bench
