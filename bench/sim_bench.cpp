// Cost of the rules without drawing: how fast the heaviest level simulates with a player acting,
// where the time of one busy tick goes, and how much memory a headless campaign takes at most.
//
//   cmake --preset default && cmake --build --preset default --target bench kelvorn
//   build/default/bench/bench --benchmark_filter=Sim
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/json.h"
#include "sim_fixtures.h"

extern char** environ;

namespace kelvorn {
namespace {

using bench::BusyBattle;
using bench::HeaviestLevel;
using bench::level;
using bench::PlayedLevel;
using bench::PlayerPeriod;
using bench::quiet;

// Throughput of the heaviest level played by the scripted player: each iteration is one player
// period (15 frames and one command).
void BM_SimHeaviestLevelPlayed(benchmark::State& state) {
    PlayedLevel play(HeaviestLevel);
    std::uint64_t frames = 0;
    double units = 0;
    for (auto _ : state) {
        play.act();
        play.game.tick(PlayerPeriod - 1);  // the drag itself advanced one frame
        frames += PlayerPeriod;
        if (const Episode* e = level(play.game)) {
            units += static_cast<double>(e->playerUnits.size() + e->opponentUnits.size());
        }
        if (play.over()) {
            state.PauseTiming();  // building the level again is not simulation
            play.restartIfOver();
            state.ResumeTiming();
        }
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) / FramesPerSecond, benchmark::Counter::kIsRate);
    state.counters["units_mean"] = units / static_cast<double>(state.iterations());
    state.counters["restarts"] = play.restarts;
    state.counters["wins"] = play.wins;
}
BENCHMARK(BM_SimHeaviestLevelPlayed)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One tick of the busy battle, phase by phase as Runtime::tick runs them: positions kept for
// drawing (headless: none), the clock, tweens and delayed calls, the per-frame updates (the
// episode's update is one of them), and every clip's timeline. Reported in microseconds per tick.
void BM_SimBusyTickPhases(benchmark::State& state) {
    BusyBattle battle;
    Runtime& rt = battle.play.game.runtime;
    using Clock = std::chrono::steady_clock;
    double snapshot = 0, tweens = 0, ticker = 0, timelines = 0, units = 0, subscribers = 0;
    const auto us = [](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (rt.keepPositionsForDrawing) rt.stage->snapshotPositions();  // only when drawn
        const auto t1 = Clock::now();
        rt.clock.tick();
        rt.tweens.advance();
        const auto t2 = Clock::now();
        rt.ticker.run();
        const auto t3 = Clock::now();
        rt.stage->advanceTimelines();
        if (rt.afterTimelines.size() != 0) rt.afterTimelines.run();
        const auto t4 = Clock::now();
        snapshot += us(t1 - t0);
        tweens += us(t2 - t1);
        ticker += us(t3 - t2);
        timelines += us(t4 - t3);
        units += static_cast<double>(battle.units());
        subscribers += static_cast<double>(rt.ticker.size());
        state.PauseTiming();
        battle.keepBusy();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["snapshot_us"] = snapshot / n;
    state.counters["tweens_us"] = tweens / n;
    state.counters["ticker_us"] = ticker / n;
    state.counters["timelines_us"] = timelines / n;
    state.counters["units"] = units / n;
    state.counters["subscribers"] = subscribers / n;
    state.counters["converted_walks"] =
        static_cast<double>(rt.stage->convertedWalks()) / static_cast<double>(rt.stage->walks());
}
BENCHMARK(BM_SimBusyTickPhases)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The parts on their own, on the same busy battle: the episode's frame update alone (the rest of
// the per-frame updates are the few HUD and effect subscriptions), Tweener::advance with the
// clock moving, and Stage::advanceTimelines.
enum class Part { EpisodeUpdate, Tweens, Timelines };

void BM_SimBusyPart(benchmark::State& state, Part part) {
    BusyBattle battle;
    Runtime& rt = battle.play.game.runtime;
    for (auto _ : state) {
        switch (part) {
            case Part::EpisodeUpdate:
                level(battle.play.game)->update();
                break;
            case Part::Tweens:
                rt.clock.tick();
                rt.tweens.advance();
                break;
            case Part::Timelines:
                rt.stage->advanceTimelines();
                break;
        }
        state.PauseTiming();
        battle.keepBusy();
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(battle.units());
}
BENCHMARK_CAPTURE(BM_SimBusyPart, EpisodeUpdate, Part::EpisodeUpdate)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimBusyPart, Tweens, Part::Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimBusyPart, Timelines, Part::Timelines)->Unit(benchmark::kMicrosecond);

// --- peak memory of a headless campaign --------------------------------------------------------

// The console script of a campaign: every level in order, played for a minute of game time by
// the scripted player's kind of commands, then won by handing the player every base.
std::string campaignScript() {
    Game game(quiet());
    Console console(game);
    std::string script = "set maxLevel 25\n";
    for (unsigned index = 0; index < LevelCount; ++index) {
        console.execute("set selectedLevel " + std::to_string(index));
        console.execute("goto game");
        console.execute("tick 1");
        script += "set selectedLevel " + std::to_string(index) + "\ngoto game\ntick 30\n";
        const Episode* e = level(game);
        if (e == nullptr) continue;
        std::vector<std::string> own, others;
        for (const BasePtr& b : e->baseMap)
            (b->ownerCode == owner::Us ? own : others).push_back(b->baseName);
        for (int t = 0; t < 120; ++t) {  // 120 commands, 15 frames apart: one minute
            const std::string& from = own[static_cast<std::size_t>(t) % own.size()];
            const auto& bases = e->baseMap.list();
            const std::string& to = bases[static_cast<std::size_t>(t * 7) % bases.size()]->baseName;
            script += "drag " + from + " " + to + "\ntick 14\n";
        }
        script += "state\n";
        for (const auto& name : others) script += "set base." + name + ".owner us\n";
        script += "tick 10\nstate\ngoto sl\n";
    }
    return script;
}

// The peak resident memory of the real headless binary over the campaign: the whole program as
// a player's machine runs it, not the benchmark's own heap. The figure is the kernel's high-water
// mark of the game's address space (VmHWM), read when the last reply has come and before the
// game exits. (getrusage's ru_maxrss of a spawned child would not do: it carries the size of
// the spawning process, this benchmark, across the exec.)
void BM_SimPeakMemoryHeadlessCampaign(benchmark::State& state) {
    const std::string script = campaignScript();
    const auto replies = static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n'));
    double peakMb = 0;
    for (auto _ : state) {
        char saveDir[] = "/tmp/kelvorn-bench-XXXXXX";
        if (::mkdtemp(saveDir) == nullptr) {
            state.SkipWithError("cannot make a save directory");
            return;
        }
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe2 failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{KELVORN_BINARY, "--headless", "--skip-intro", "--save-dir",
                                      saveDir};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        if (spawned != 0) {
            state.SkipWithError("cannot start " KELVORN_BINARY);
            return;
        }
        // The script goes in from a thread of its own while the replies are read here, so
        // neither pipe fills up; the game is left waiting for more input at the end.
        std::thread writer([&] {
            std::size_t done = 0;
            while (done < script.size()) {
                const ssize_t n = ::write(in[1], script.data() + done, script.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
        });
        std::size_t lines = 0;
        char chunk[65536];
        while (lines < replies) {
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n <= 0) break;
            lines += static_cast<std::size_t>(std::count(chunk, chunk + n, '\n'));
        }
        writer.join();
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) {
                peakMb = std::max(peakMb, std::strtod(line.c_str() + 6, nullptr) / 1024.0);
            }
        }
        ::close(in[1]);  // end of input: the game exits
        ::close(out[0]);
        int exitStatus = 0;
        ::waitpid(pid, &exitStatus, 0);
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        if (lines < replies || !WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0) {
            state.SkipWithError("the headless campaign failed");
            return;
        }
    }
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_SimPeakMemoryHeadlessCampaign)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kelvorn
