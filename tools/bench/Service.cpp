#include "bench/Service.h"

#include "support/Flood.h"
#include "support/ServiceClient.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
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

    /// An account that only says lines in its chat with a player.
    struct Writer {
        Writer(int number, const ServiceClient& other)
            : self(service(), fmt::format("writer{}", number),
                   fmt::format("127.9.{}.{}", number / 250, number % 250 + 1)),
              chat(self.post("/data/chat/create",
                             fmt::format(R"({{"user1":"{}","user2":"{}"}})", self.id, other.id))["/_id"]) {}

        ServiceClient self;
        std::string chat;
    };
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

/// An account named in 20,000 small chats and 40 large ones, which it searches as a flood does.
struct Searcher {
    Searcher() {
        service().alter("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20040) "
                        "INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator) "
                        "SELECT 'searched' || i, 'chat', json_object('_id', 'searched' || i, "
                        "'user1', '" +
                        self.id +
                        "', 'user2', iif(i > 20000, 'large', 'small'), 'lastmsg', printf('%.*c', "
                        "iif(i > 20000, 120000, 2000), 'x')), '" +
                        self.id + "', iif(i > 20000, 'large', 'small'), 0, '" + self.id + "' FROM n");
    }

    /// The searches that once read past their bound: too far a skip, a field with no index, and a list of ids.
    std::string costly(int number) const {
        std::string ids;
        for (int i = 1; i <= 20; ++i)
            ids += fmt::format("{}%27searched{}%27", i == 1 ? "" : ",", i * 997);
        const std::string queries[] = {"&skip=4000000000", "{%27lastmsg%27:%27x%27}",
                                       "{%27idChat%27:{$in:[" + ids + "]}}"};
        return self.rawRequest("GET", "/data/chat/search?query=" + queries[number % 3], "");
    }

    ServiceClient self{service(), "searcher", "127.0.6.2"};
};

const Searcher& searcher() {
    static const Searcher made;
    return made;
}

/// A connection of a flood that signs a line said in its player's chat: eight players.
std::pair<std::string, std::string> chatLine(int number) {
    static int line = 0;
    const Player& player = playerFor(number % 8);
    const std::string said = fmt::format(R"({{"lastmsg":"{}","_id":"{}"}})", ++line, player.chat);
    return {player.self.rawRequest("POST", "/data/chat/update", said), player.self.sourceAddress};
}

/// Accounts of their own, each with a chat with one of the eight players, made at once on a few threads.
const std::vector<std::unique_ptr<Player::Writer>>& manyWriters() {
    static const auto made = [] {
        constexpr int count = 640, threads = 8;
        std::vector<std::unique_ptr<Player::Writer>> writers(count);
        std::vector<std::jthread> makers;
        for (int thread = 0; thread < threads; ++thread)
            makers.emplace_back([&, thread] {
                for (int number = thread; number < count; number += threads)
                    writers[number] = std::make_unique<Player::Writer>(number, playerFor(number % 8).self);
            });
        makers.clear();
        return writers;
    }();
    return made;
}

/// A connection of a flood that signs a line said in the chat of an account of its own.
std::pair<std::string, std::string> ownChatLine(int number) {
    static int line = 0;
    const Player::Writer& writer = *manyWriters()[number % manyWriters().size()];
    const std::string said = fmt::format(R"({{"lastmsg":"{}","_id":"{}"}})", ++line, writer.chat);
    return {writer.self.rawRequest("POST", "/data/chat/update", said), writer.self.sourceAddress};
}

struct Times {
    double p50 = 0, p99 = 0, refused = 0;
};

Times timed(int count, const std::function<bool()>& request) {
    std::vector<double> times;
    Times measured;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        measured.refused += !request();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    measured.p50 = times[times.size() / 2];
    measured.p99 = times[times.size() * 99 / 100];
    return measured;
}

/// Another account's requests, each kind in turn, while `flood` runs: its simplest request, a login by password and
/// one by session token. The password logins are of an account of their own, so that the sessions which they begin
/// push out none of the other's.
void beside(State& state, const std::function<std::unique_ptr<Flood>()>& flood) {
    static ServiceClient bystander(service(), "bystander", "127.0.6.1"), passer(service(), "passer", "127.0.6.1");
    for (int player = 0; player < 8; ++player)
        playerFor(player);
    searcher();
    ServiceClient device(service());
    device.sourceAddress = bystander.sourceAddress;
    for (auto _ : state) {
        const std::unique_ptr<Flood> running = flood();
        std::this_thread::sleep_for(1s); // until it holds what it can
        const std::pair<const char*, Times> kinds[] = {
            {"simplest", timed(200, [&] { return bystander.get("/account/me").status == 200; })},
            {"password", timed(20, [&] { return device.login("email|passer@example.org|secret").status == 200; })},
            {"token", timed(100, [&] { return device.login("session_token|" + bystander.token).status == 200; })},
        };
        for (const auto& [kind, times] : kinds) {
            state.counters[fmt::format("{}_p50_ms", kind)] = times.p50;
            state.counters[fmt::format("{}_p99_ms", kind)] = times.p99;
            state.counters[fmt::format("{}_refused", kind)] = times.refused;
        }
        if (running)
            state.counters["flood_refused"] = running->refused();
    }
}

std::function<void(State&)> besideFlood(int connections, Flood::Request request) {
    return
        [=](State& state) { beside(state, [&] { return std::make_unique<Flood>(service(), connections, request); }); };
}

/// Clients that ask for a 3.6 MB page and read none of it, more of them than the service holds replies for.
void besideSilentReaders(State& state) {
    beside(state, [] {
        static std::vector<RawConnection> silent;
        silent.clear();
        const std::string page =
            searcher().self.rawRequest("GET", "/data/chat/search?query={%27user2%27:%27large%27}&limit=30", "");
        for (int i = 0; i < 24; ++i) {
            silent.emplace_back(service(), "127.0.6.3", 4096);
            silent.back().send(page);
        }
        return std::unique_ptr<Flood>();
    });
}

} // namespace

void registerService() {
    using benchmark::RegisterBenchmark;
    for (const int clients : {1, 16, 64}) {
        RegisterBenchmark("service/reads", reads)->Threads(clients)->MinTime(2)->UseRealTime();
        RegisterBenchmark("service/writes", writes)->Threads(clients)->MinTime(2)->UseRealTime();
    }
    RegisterBenchmark("service/memoryUnderLoad", memoryUnderLoad)->Iterations(1)->UseRealTime();
    const auto besides = [](const std::string& name, const std::function<void(State&)>& run) {
        RegisterBenchmark(("service/another account/" + name).c_str(), run)->Iterations(1)->UseRealTime();
    };
    besides("alone", [](State& state) { beside(state, [] { return std::unique_ptr<Flood>(); }); });
    besides("128 chat writers of 8 accounts", besideFlood(128, chatLine));
    besides("640 chat writers of 8 accounts", besideFlood(640, chatLine));
    besides("640 chat writers of 640 accounts", [](State& state) {
        manyWriters();
        besideFlood(640, ownChatLine)(state);
    });
    besides("40 logins of one account", besideFlood(40, [](int number) {
                return std::pair{
                    playerFor(0).self.rawRequest("POST", "/account/login",
                                                 ServiceClient::loginBody("email|player0@example.org|secret")),
                    fmt::format("127.0.8.{}", number + 1)};
            }));
    besides("4 costly searches", besideFlood(4, [](int number) {
                static int next = 0;
                return std::pair{searcher().costly(next++ + number), searcher().self.sourceAddress};
            }));
    besides("24 silent readers of 3.6 MB", besideSilentReaders);
}

} // namespace bench
