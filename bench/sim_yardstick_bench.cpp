// The simulation beside its yardstick: the bare loop of bare_battle.h on the heaviest level,
// played the way BM_SimHeaviestLevelPlayed plays it and crowded the way BM_SimBusyTickPhases
// crowds it; the cost of a tick with 1,000 and with 10,000 units in flight, in the game and in
// the bare loop; and the automated player's whole campaign.
//
//   build/default/bench/bench --benchmark_filter=Sim
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bare_battle.h"
#include "bot/bot.h"
#include "levels/level_def.h"
#include "sim_fixtures.h"

namespace kelvorn {
namespace {

using bench::HeaviestLevel;
using bench::level;
using bench::PlayedLevel;
using bench::PlayerPeriod;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The bare battle played like PlayedLevel: every player period one player base, in turn, sends
// half its warriors along one of its routes (any base from an air base). When the player has no
// base left, or the opponents none, the battle starts again.
struct BarePlay {
    explicit BarePlay(unsigned index) : def(levelCatalogue().at(index)), battle(def) {}

    void act() {
        const std::size_t n = battle.bases.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (turn + k) % n;
            const bare::Base& from = battle.bases[i];
            if (from.owner != bare::Side::Us || from.warriors < 2) continue;
            const int route = !from.routes.empty() ? from.routes[turn % from.routes.size()]
                                                   : static_cast<int>((i + 1 + turn % (n - 1)) % n);
            battle.send(static_cast<int>(i), route);
            break;
        }
        ++turn;
    }
    bool over() const {
        bool us = false, them = false;
        for (const bare::Base& b : battle.bases) {
            us = us || b.owner == bare::Side::Us;
            them = them || b.owner == bare::Side::Enemy1 || b.owner == bare::Side::Enemy2;
        }
        return !us || !them;
    }

    const LevelDef& def;
    bare::Battle battle;
    std::size_t turn = 0;
    int restarts = 0;
};

// Beside BM_SimHeaviestLevelPlayed: each iteration is one player period.
void BM_SimBareLoopPlayed(benchmark::State& state) {
    BarePlay play(HeaviestLevel);
    std::uint64_t frames = 0;
    double units = 0;
    for (auto _ : state) {
        play.act();
        for (int f = 0; f < PlayerPeriod; ++f) play.battle.tick();
        frames += PlayerPeriod;
        units += static_cast<double>(play.battle.units());
        if (play.over()) {
            state.PauseTiming();
            play.battle = bare::Battle(play.def);
            ++play.restarts;
            state.ResumeTiming();
        }
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) / FramesPerSecond, benchmark::Counter::kIsRate);
    state.counters["units_mean"] = units / static_cast<double>(state.iterations());
    state.counters["restarts"] = play.restarts;
}
BENCHMARK(BM_SimBareLoopPlayed)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Beside BM_SimBusyTickPhases: the same crowd (the player's bases refilled to 60 and sending
// from each whenever fewer than nine tenths of 400 units are out), one tick per iteration.
// Times the bare loop's ticks one by one while a crowd marches: a battle that ends starts again,
// and `refill` tops the crowd up whenever it falls below nine tenths of `crowd`.
template <typename Refill>
void timeCrowdedTicks(benchmark::State& state, BarePlay& play, std::size_t crowd, Refill refill) {
    double units = 0, moving = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        play.battle.tick();
        state.SetIterationTime(seconds(Clock::now() - t0));
        units += static_cast<double>(play.battle.units());
        moving += static_cast<double>(play.battle.moving());
        if (play.over()) {
            play.battle = bare::Battle(play.def);
            ++play.restarts;
        }
        if (play.battle.units() < crowd * 9 / 10) refill();
    }
    state.counters["units"] = units / static_cast<double>(state.iterations());
    state.counters["moving"] = moving / static_cast<double>(state.iterations());
    state.counters["restarts"] = play.restarts;
}

void BM_SimBareLoopBusy(benchmark::State& state) {
    constexpr std::size_t Crowd = 400;
    BarePlay play(HeaviestLevel);
    const auto top = [&] {
        play.battle.refillPlayer(60);
        for (std::size_t i = 0; i < play.battle.bases.size(); ++i) play.act();
        play.battle.tick();
    };
    while (play.battle.units() < Crowd) top();
    timeCrowdedTicks(state, play, Crowd, top);
}
BENCHMARK(BM_SimBareLoopBusy)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

// --- units in flight -----------------------------------------------------------------------------

// Groups of this many units keep the crowd: the same group size for every crowd, so a crowd
// ten times larger has ten times the groups, and the same share of units still waiting to leave.
constexpr double GroupWarriors = 61;  // a send takes half of all but one: 30 units

// The game's level 24 with `crowd` units of the player marching between its two bases base1 and
// base2 (the arrivals merge) while the opponents play on; refilled with groups whenever fewer
// than nine tenths are out.
struct GameCrowd {
    explicit GameCrowd(std::size_t crowd) : crowd(crowd), play(HeaviestLevel) {
        play.game.tick(30);
        fill();
    }
    std::size_t units() const {
        const Episode* e = level(play.game);
        return e == nullptr ? 0 : e->playerUnits.size() + e->opponentUnits.size();
    }
    // The units that have left their base and march.
    std::size_t moving() const {
        const Episode* e = level(play.game);
        if (e == nullptr) return 0;
        std::size_t n = 0;
        for (const UnitColumn* side : {&e->playerUnits, &e->opponentUnits}) {
            for (const Unit& u : *side) n += u.released ? 1 : 0;
        }
        return n;
    }
    void fill() {
        Episode* e = level(play.game);
        const BasePtr a = e->getBaseByName("base1"), b = e->getBaseByName("base2");
        while (units() < crowd) {
            const BasePtr& from = turn++ % 2 == 0 ? a : b;
            const BasePtr& to = from == a ? b : a;
            for (const Route& r : from->routeList) {
                if (r.name != to->baseName) continue;
                from->warriorCount = GroupWarriors;
                e->addWarriors(from, to, r.path);
                break;
            }
        }
    }
    void keep() {
        if (play.over()) {
            play.restartIfOver();
            play.game.tick(30);
            fill();
        }
        if (units() < crowd * 9 / 10) fill();
    }

    std::size_t crowd;
    PlayedLevel play;
    std::size_t turn = 0;
};

void BM_SimUnitsInFlight(benchmark::State& state) {
    GameCrowd crowd(static_cast<std::size_t>(state.range(0)));
    double units = 0, moving = 0;
    std::uint64_t samples = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        crowd.play.game.tick(1);
        state.SetIterationTime(seconds(Clock::now() - t0));
        units += static_cast<double>(crowd.units());
        // Counted on one tick in 16, so that the count does not warm the caches for the ticks.
        if (samples++ % 16 == 0) moving += static_cast<double>(crowd.moving());
        crowd.keep();
    }
    state.counters["units"] = units / static_cast<double>(state.iterations());
    state.counters["moving"] = moving / static_cast<double>((samples + 15) / 16);
    state.counters["restarts"] = crowd.play.restarts;
}
BENCHMARK(BM_SimUnitsInFlight)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(2.0);

// The same crowds in the bare loop.
void BM_SimBareLoopUnits(benchmark::State& state) {
    const auto crowd = static_cast<std::size_t>(state.range(0));
    BarePlay play(HeaviestLevel);
    std::size_t turn = 0;
    const auto fill = [&] {
        bare::Battle& b = play.battle;
        while (b.units() < crowd) {
            const int from = turn++ % 2 == 0 ? 0 : 1;  // base1 and base2, declared first
            b.bases[static_cast<std::size_t>(from)].warriors = GroupWarriors;
            for (int r : b.bases[static_cast<std::size_t>(from)].routes) {
                if (b.routes[static_cast<std::size_t>(r)].target == 1 - from) b.send(from, r);
            }
        }
    };
    fill();
    timeCrowdedTicks(state, play, crowd, fill);
}
BENCHMARK(BM_SimBareLoopUnits)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(1.0);

// --- the automated player ------------------------------------------------------------------------

// The whole campaign from a new game (the store in memory, seed 1), as `kelvorn --bot --headless`
// plays it: game seconds per wall second over all the plays, lost ones included.
void BM_SimBotCampaign(benchmark::State& state) {
    std::uint64_t frames = 0;
    bool allWon = true;
    for (auto _ : state) {
        GameConfig config;
        config.seed = 1;
        config.logToStderr = false;
        Game game(config);
        Console console(game);
        Bot bot(console);
        allWon = bot.run(std::uint64_t{25} * 6 * 20 * 60 * 30) && allWon;
        frames += game.runtime.clock.frame();
    }
    if (!allWon) state.SkipWithError("the automated player did not win every level");
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) / FramesPerSecond, benchmark::Counter::kIsRate);
    state.counters["game_s"] =
        static_cast<double>(frames) / FramesPerSecond / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimBotCampaign)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kelvorn
