// The windowed game as a player runs it: the real binary on SDL's offscreen video driver (no
// screen needed; set SDL_VIDEODRIVER to measure a real display), playing a console script on its
// own clock, and measured from outside: the share of one core it uses over ten seconds, once its
// level has settled, and its resident memory. Pin it to one core (`taskset -c N`): the game and
// whatever its graphics library starts then share that core, as the figures assume.
//
//   build/default/bench/bench --benchmark_filter=Desktop
//
// Scenes, all in level 24: paused (the pause window up, a mine's coins still turning); played (a
// drag from one of the bases every half second, as BM_SimHeaviestLevelPlayed plays); crowded
// (about 300 units on the march: every base not the opponent's is the player's and sends twenty
// warriors along each of its routes every two seconds, the opponent's bases holding out); and
// five minutes of the crowded level, for the peak memory of a long battle.
#ifdef KELVORN_HAS_DESKTOP

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "console/console.h"
#include "shell/game.h"

extern char** environ;

namespace kelvorn {
namespace {

constexpr unsigned Level24 = 23;   // as the console's selectedLevel counts
constexpr int BannerFrames = 120;  // the level's banner has come and gone

struct LevelMap {
    std::vector<std::pair<std::string, std::vector<std::string>>> routes;  // base: destinations
    std::vector<std::string> opponents;
};

// The bases of level 24 and where their routes lead, read from the level itself.
LevelMap levelMap() {
    GameConfig c;
    c.seed = 3;
    c.skipIntro = true;
    c.logToStderr = false;
    Game game(c);
    Console console(game);
    console.execute("set maxLevel 24");
    console.execute("set selectedLevel " + std::to_string(Level24));
    console.execute("goto game");
    console.execute("tick 2");
    LevelMap map;
    const GameLevel* host = shownBattle(*game.main);
    const Episode* e = host != nullptr ? host->currentScen.get() : nullptr;
    if (e == nullptr) return map;
    for (const BasePtr& b : e->baseMap) {
        std::vector<std::string> to;
        for (const Route& r : b->routeList) to.push_back(r.name);
        if (to.empty()) {
            for (const BasePtr& other : e->baseMap) {
                if (other != b) to.push_back(other->baseName);
            }
        }
        map.routes.emplace_back(b->baseName, std::move(to));
        if (b->ownerCode != "us" && b->ownerCode != "neutral") map.opponents.push_back(b->baseName);
    }
    return map;
}

std::string start() {
    return "set maxLevel 24\nset selectedLevel " + std::to_string(Level24) + "\ngoto game\n";
}

// One frame of the window's clock passes for each command of a script; `sounds` does nothing.
std::string frames(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "sounds\n";
    return s;
}

std::string pausedScript() {
    return start() + frames(BannerFrames) + "key 80\n";
}

std::string playedScript(const LevelMap& map, int minutes) {
    std::vector<std::pair<std::string, std::string>> drags;
    for (const auto& [from, to] : map.routes) {
        for (const std::string& t : to) drags.emplace_back(from, t);
    }
    std::string s = start();
    const int drags15 = minutes * 60 * 2;
    for (int i = 0; i < drags15 && !drags.empty(); ++i) {
        const auto& [from, to] = drags[static_cast<std::size_t>(i) % drags.size()];
        s += "drag " + from + " " + to + "\n" + frames(14);
    }
    return s;
}

std::string crowdedScript(const LevelMap& map, int minutes) {
    constexpr int Period = 60;
    std::string s = start();
    for (int round = 0; round < minutes * 30; ++round) {
        int used = 0;
        for (const auto& [base, to] : map.routes) {
            const bool opponent =
                std::find(map.opponents.begin(), map.opponents.end(), base) != map.opponents.end();
            if (opponent) {
                s += "set base." + base + ".warriors 500\n";
                ++used;
                continue;
            }
            s += "set base." + base + ".owner us\n";
            ++used;
            for (const std::string& t : to) {
                s += "set base." + base + ".warriors 40\ndrag " + base + " " + t + "\n";
                used += 2;
            }
        }
        s += frames(std::max(1, Period - used));
    }
    return s;
}

double procValue(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) return std::strtod(line.c_str() + key.size(), nullptr);
    }
    return 0;
}

// Seconds of CPU the process has used (user and system).
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Measure {
    double cpuShare = 0;  // of one core
    double rssMb = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs the windowed game on a script, lets it settle, measures a stretch of time, then ends it.
Measure runWindowed(const std::string& script, double settleSeconds, double measureSeconds) {
    Measure m;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelvorn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return m;
    const std::string dir = pattern;
    const std::string scriptFile = std::string(dir) + "/script.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string kv = *e;
        if (!kv.starts_with("SDL_VIDEODRIVER=") && !kv.starts_with("SDL_AUDIODRIVER=")) {
            env.push_back(kv);
        }
    }
    // The user's choice of video driver wins over the offscreen one.
    if (const char* video = std::getenv("SDL_VIDEODRIVER"))
        env[0] = "SDL_VIDEODRIVER=" + std::string(video);
    std::vector<char*> envp;
    for (auto& kv : env) envp.push_back(kv.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{KELVORN_BINARY, "--save-dir", dir, "--script", scriptFile};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        using Clock = std::chrono::steady_clock;
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        const double cpu0 = cpuSeconds(pid);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(measureSeconds));
        const double cpu1 = cpuSeconds(pid);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        m.rssMb = procValue(pid, "VmRSS:") / 1024.0;
        m.peakMb = procValue(pid, "VmHWM:") / 1024.0;
        m.cpuShare = (cpu1 - cpu0) / wall;
        m.ok = ::waitpid(pid, nullptr, WNOHANG) == 0 && m.rssMb > 0;  // still running
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return m;
}

void report(benchmark::State& state, const std::string& script, double settle, double measure) {
    Measure m;
    for (auto _ : state) {
        m = runWindowed(script, settle, measure);
        state.SetIterationTime(measure);
    }
    if (!m.ok) {
        state.SkipWithError("the windowed game did not run");
        return;
    }
    state.counters["cpu_pct"] = 100 * m.cpuShare;
    state.counters["rss_MB"] = m.rssMb;
    state.counters["peak_MB"] = m.peakMb;
}

void BM_DesktopPausedLevel(benchmark::State& state) {
    report(state, pausedScript(), 8, 10);
}
BENCHMARK(BM_DesktopPausedLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

void BM_DesktopPlayedLevel(benchmark::State& state) {
    report(state, playedScript(levelMap(), 2), 20, 10);
}
BENCHMARK(BM_DesktopPlayedLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

void BM_DesktopCrowdedLevel(benchmark::State& state) {
    report(state, crowdedScript(levelMap(), 2), 30, 10);
}
BENCHMARK(BM_DesktopCrowdedLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// Five minutes of the crowded level: the peak memory of a long battle.
void BM_DesktopLongBattleMemory(benchmark::State& state) {
    report(state, crowdedScript(levelMap(), 6), 290, 10);
}
BENCHMARK(BM_DesktopLongBattleMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
