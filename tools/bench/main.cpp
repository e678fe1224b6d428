/*
 * Registers the benchmarks and runs those the command line selects. Game frames are compared with
 * those of a `Floor`, drawn by the same renderer, so the ratios say more than times that depend on
 * the machine. Most benchmarks make their own `Session`, and the game's state is global, so two
 * sessions must not be alive together. Costs are in milliseconds, while the benchmark library
 * takes manual times in seconds, hence the divisions by 1000.
 */
#include "bench/Floor.h"
#include "bench/Measures.h"
#include "bench/Service.h"
#include "bench/Session.h"
#include "engine/MixerAudio.h"
#include "engine/Paths.h"
#include "match/GameScene.h"
#include "online/OnlineChallengeScene.h"
#include "online/OnlineScene.h"
#include "online/PlayerOnlineScene.h"
#include "online/ProfileScene.h"
#include "screens/EndScene.h"
#include "screens/IntroScene.h"
#include "screens/LoadingScene.h"
#include "screens/MainScene.h"
#include "screens/SelectPlayerScene.h"
#include "screens/SelectWorldScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace bench {
namespace {

using benchmark::State;

// Waiting for the pixels inside the measured part makes the cost cover the drawing itself and not
// just the handing over of commands.
Cost floorFrame(Floor& floor) {
    return costOf([&] {
        floor.draw();
        finishDrawing();
    });
}

/// First of all, as a peak never comes down.
void memory(State& state) {
    {
        // The inner block destroys the floor before the game is made, so its own resources don't
        // count towards the game's figures.
        Floor floor(screen().device());
        for (int frame = 0; frame < FRAMES_PER_SECOND; ++frame)
            floorFrame(floor);
    }
    state.counters["floor_peak_MiB"] = peakMemory();

    Session session;
    // The comma draws a frame at each look before the screen's name is compared, so the screens on
    // the way to the title are rendered too.
    session.game.waitUntil([&] { return session.show(), session.game.screen() == "MainScene"; }, "the title");
    int frames = 0;
    int matches = 0;
    for (auto _ : state) {
        session.playMatch([&] {
            // Draws one frame in 300, which is every five seconds of game time; the others are
            // only stepped.
            if (++frames % (5 * FRAMES_PER_SECOND) == 0)
                session.show();
        });
        session.game.wait(3);
        session.show();
        // With the 50 iterations registered below, this reports after matches 10 and 50, so growth
        // from one match to the next shows as a difference between the two.
        if (++matches == 10 || matches == state.max_iterations) {
            state.counters["resident_MiB_after_" + std::to_string(matches)] = residentMemory();
            state.counters["heap_MiB_after_" + std::to_string(matches)] = allocatedMemory();
        }
    }
    state.counters["game_peak_MiB"] = peakMemory();
}

/// Replays one blast, with a frame of the floor after each of the game's. The whole frame is the one that costs
/// most; the own work is that of the frame with the most quads, and the worst of any.
void busiestFrame(State& state) {
    constexpr int FRAMES = 2 * FRAMES_PER_SECOND;
    Floor floor(screen().device());
    std::vector<Cost> floorCosts;
    // Indexed by frame, then by iteration: nine replays give nine samples for each of the 120
    // frames. This relies on every replay doing the same at the same frame.
    std::vector<std::vector<Cost>> ownWork(FRAMES);
    std::vector<std::vector<Cost>> wholeFrame(FRAMES);
    int drawCalls = 0;
    std::vector<std::size_t> quads(FRAMES);
    for (auto _ : state) {
        Session session;
        session.game.goToMenu();
        session.bombFullBoard();
        session.show();
        for (int frame = 0; frame < FRAMES; ++frame) {
            // The inner cost covers the step and the draw list, the outer one these and the
            // rendering. One run of the frame thus yields both samples.
            wholeFrame[frame].push_back(costOf([&] {
                ownWork[frame].push_back(costOf([&] {
                    session.game.step();
                    session.buildDrawList();
                }));
                session.render();
            }));
            floorCosts.push_back(floorFrame(floor));
            drawCalls = std::max(drawCalls, session.canvas.drawCalls());
            // Each replay overwrites the counts, so the last one decides which frame is the
            // fullest.
            quads[frame] = session.canvas.quads().size();
        }
    }

    // Takes the median over the replays for each frame, then the highest of these medians, so one
    // disturbed sample doesn't set the result. Medians of 4, 9 and 6 ms give 9. Elapsed and
    // processor time are maximised apart and may come from different frames.
    const auto worst = [](const std::vector<std::vector<Cost>>& frames) {
        Cost most;
        for (const std::vector<Cost>& samples : frames) {
            const Cost usual = median(samples);
            most = {std::max(most.elapsed, usual.elapsed), std::max(most.processor, usual.processor)};
        }
        return most;
    };
    const Cost floorCost = median(floorCosts);
    const Cost frame = worst(wholeFrame);
    const auto fullest = std::ranges::max_element(quads);
    // The position of the highest quad count is also the frame's index in `ownWork`.
    const double own = median(ownWork[fullest - quads.begin()]).elapsed;
    state.counters = {{"floor_ms", floorCost.elapsed},
                      {"floor_cpu_ms", floorCost.processor},
                      {"frame_ms", frame.elapsed},
                      {"frame_cpu_ms", frame.processor},
                      {"frame_to_floor", frame.elapsed / floorCost.elapsed},
                      {"frame_to_floor_cpu", frame.processor / floorCost.processor},
                      {"own_work_ms", own},
                      {"own_work_to_floor", own / floorCost.elapsed},
                      {"own_work_worst_ms", worst(ownWork).elapsed},
                      {"draw_calls", drawCalls},
                      {"quads", static_cast<double>(*fullest)}};
}

/// A board on which nothing happens, with its four pools of sparks at rest.
void idleFrameOwnWork(State& state) {
    Session session;
    session.game.goToMenu();
    session.openMatch(GameMode::Local);
    for (auto _ : state) {
        session.game.step();
        session.buildDrawList();
    }
}

/// All of the loader's work: sheets, textures, animations and sounds.
void loading(State& state) {
    // Must be set before the mixer is made, so that audio opens without a sound card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Makes the shared renderer now; otherwise the first iteration would pay for it.
    screen();
    for (auto _ : state) {
        Session session;
        engine::MixerAudio audio(session.game.assets);
        const Cost cost = costOf([&] {
            // On the driver's clock this is 63 frames run back to back, not a pause in real time.
            session.game.wait(1.05);
            session.show();
            for (const auto& file : std::filesystem::directory_iterator(engine::assetRoot() / "iphonehd/Sound"))
                if (const std::string name = file.path().filename(); !name.starts_with("SND_"))
                    audio.preloadEffect("Sound/" + name);
        });
        state.SetIterationTime(cost.elapsed / 1000);
        // Adds each iteration's share, so the sum is the mean: ten iterations of 50 ms add 5 each
        // and end at 50.
        state.counters["cpu_ms"] += cost.processor / static_cast<double>(state.max_iterations);
    }
}

/// The time is for building the screen; `first_frame_ms` adds decoding its pictures and drawing it once.
void building(State& state, engine::Ref<engine::Scene> (*build)()) {
    Session session;
    session.game.goToMenu();
    DataCache::GAME_MODE = GameMode::Cpu;
    std::vector<Cost> untilShown;
    for (auto _ : state) {
        // An empty scene is stepped and drawn outside the timing, so each round starts from the
        // same screen and not from the one built before.
        engine::replaceScene(engine::sceneOf<engine::Layer>());
        session.game.step();
        session.show();
        untilShown.push_back(costOf([&] {
            // Only this inner part becomes the iteration's time. The outer cost also takes in the
            // first step and the first drawing.
            state.SetIterationTime(costOf([&] { engine::replaceScene(build()); }).elapsed / 1000);
            session.game.step();
            session.show();
        }));
    }
    state.counters["first_frame_ms"] = median(untilShown).elapsed;
}

void headlessMatch(State& state) {
    Session session;
    session.game.goToMenu();
    double frames = 0;
    for (auto _ : state)
        session.playMatch([&] { ++frames; });
    // A rate is divided by the run's time, which `UseRealTime` makes wall-clock time: 36,000
    // frames are 600 s of play, and done in 3 s they give 200.
    state.counters["times_real_time"] = {frames / FRAMES_PER_SECOND, benchmark::Counter::kIsRate};
}

void registerAll() {
    using benchmark::RegisterBenchmark;
    // The table holds plain function pointers without parameters. The lambdas adapt functions that
    // can't be listed directly, such as the profile's, which takes an argument.
    constexpr std::pair<const char*, engine::Ref<engine::Scene> (*)()> SCREENS[] = {
        {"building/splash", engine::sceneOf<IntroScene>},
        {"building/menu", MainScene::scene},
        {"building/worlds", SelectWorldScene::scene},
        {"building/characters", SelectPlayerScene::scene},
        {"building/loading", LoadingScene::scene},
        {"building/match", GameScene::scene},
        {"building/results", EndScene::scene},
        {"building/lobby", [] { return OnlineScene::scene(); }},
        {"building/search", OnlineChallengeScene::scene},
        {"building/loadout", PlayerOnlineScene::scene},
        {"building/profile", [] { return ProfileScene::scene(false); }},
    };
    // Benchmarks run in the order of registration, so this one has to stay first for its peaks to
    // be its own.
    RegisterBenchmark("memory", memory)->Iterations(50);
    RegisterBenchmark("busiestFrame", busiestFrame)->Iterations(9);
    RegisterBenchmark("idleFrameOwnWork", idleFrameOwnWork);
    RegisterBenchmark("loading", loading)->Iterations(10)->UseManualTime();
    for (const auto& [name, build] : SCREENS)
        RegisterBenchmark(name, building, build)->Iterations(10)->UseManualTime();
    RegisterBenchmark("headlessMatch", headlessMatch)->Iterations(10)->UseRealTime();
    registerService();
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    // Takes the library's own flags out of the arguments; whatever is left is reported below and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::registerAll();
    benchmark::RunSpecifiedBenchmarks();
}
