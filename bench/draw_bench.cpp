// Drawing cost of a busy battle frame: level 6 with 400 units on the march, hit bursts, shields,
// capture flashes and a glowing ability button, on SDL's software renderer and on the
// accelerated one (both through the offscreen driver, so no screen is needed; set
// SDL_VIDEODRIVER to measure a real display); and the time from nothing to the first frame.
//
//   cmake --build build/default --target bench && build/default/bench/bench --benchmark_filter=Draw
#ifdef KELVORN_HAS_DESKTOP

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "battlefield/game_level.h"
#include "console/console.h"
#include "desktop/renderer.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

constexpr int Units = 400;

GameConfig quiet() {
    GameConfig c;
    c.seed = 3;
    c.skipIntro = true;
    c.logToStderr = false;
    return c;
}

// An offscreen window with a renderer of the asked kind; empty when SDL cannot make one.
struct Screen {
    explicit Screen(Uint32 flags) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        started = true;
        window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        if (window != nullptr) sdl = SDL_CreateRenderer(window, -1, flags);
        if (sdl != nullptr) SDL_RenderSetLogicalSize(sdl, 800, 600);
    }
    ~Screen() {
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    // The software renderer is asked for by its flag; the accelerated one must not turn out to
    // be the software one in disguise.
    bool usable(Uint32 flags) const {
        if (sdl == nullptr) return false;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl, &info) != 0) return false;
        return (flags & SDL_RENDERER_SOFTWARE) != 0 || std::string(info.name) != "software";
    }

    bool started = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
};

// Level 6 after two seconds, with the marching crowd and the effects laid over the scene.
struct Battle {
    Battle() : game(quiet()), console(game) {
        for (const char* line : {"set maxLevel 6", "set selectedLevel 6", "goto game", "tick 60"}) {
            console.execute(line);
        }
        Clip& scene = *shownBattle(*game.main)->currentScen;
        const char* kinds[] = {"Kelvorn1",    "KelvornGreen",    "KelvornBlue",
                               "KelvornFly1", "KelvornFlyGreen", "KelvornLeader1"};
        for (int i = 0; i < Units; ++i) {
            ClipPtr unit = art::create(kinds[i % 6]);
            unit->x = unit->prevX = 60 + (i * 37) % 680;
            unit->y = unit->prevY = 60 + (i * 53) % 480;
            unit->gotoAndStop(1 + i % 8);
            scene.addChild(unit);
            units.push_back(unit);
        }
        const char* effects[] = {"AntHit", "ShieldEffect", "CaptureEffect1", "CaptureEffect2"};
        for (int i = 0; i < 24; ++i) {
            ClipPtr fx = art::create(effects[i % 4]);
            fx->x = fx->prevX = 100 + (i * 91) % 600;
            fx->y = fx->prevY = 100 + (i * 67) % 400;
            fx->stop();
            scene.addChild(fx);
            this->effects.push_back(fx);
        }
        // An armed ability: its button glows as the game shows it.
        Clip* button = console.resolvePath("hud.useCatapultBtn");
        button->glow = GlowFilter{0xFFFFFF, 1, 10, 10, 3, 3};
    }

    // One tick's worth of change: everyone steps on and the cycles turn.
    void step(int n) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            Clip& u = *units[i];
            u.prevX = u.x;
            u.prevY = u.y;
            const double a = static_cast<double>(i) * 0.7;
            u.x += 4 * std::cos(a);
            u.y += 4 * std::sin(a);
            if (u.x < 20 || u.x > 780) u.x = u.prevX = 400;
            if (u.y < 20 || u.y > 580) u.y = u.prevY = 300;
            if (Clip* anim = u.getChildByName("anim"))
                anim->gotoAndStop(1 + (n + static_cast<int>(i)) % 8);
        }
        for (std::size_t i = 0; i < effects.size(); ++i) {
            Clip& fx = *effects[i];
            fx.gotoAndStop(1 + (n + static_cast<int>(i)) % fx.totalFrames());
        }
    }

    Game game;
    Console console;
    std::vector<ClipPtr> units;
    std::vector<ClipPtr> effects;
};

void drawBattle(benchmark::State& state, Uint32 flags) {
    Screen screen(flags);
    if (!screen.usable(flags)) {
        state.SkipWithError("this renderer is not available here");
        return;
    }
    Battle battle;
    Renderer renderer(screen.sdl);
    // Every look the loop will show is painted before timing starts.
    for (int n = 0; n < 40; ++n) {
        battle.step(n);
        renderer.draw(*battle.game.runtime.stage, 1);
        SDL_RenderPresent(screen.sdl);
    }
    int n = 0;
    for (auto _ : state) {
        battle.step(n++);
        renderer.draw(*battle.game.runtime.stage, 0.5);
        SDL_RenderPresent(screen.sdl);
    }
    const auto stats = renderer.stats();
    state.counters["copies"] = static_cast<double>(stats.copies);
    state.counters["textures"] = static_cast<double>(stats.textures);
    state.counters["MB"] = static_cast<double>(stats.bytes) / (1024.0 * 1024.0);
}

void BM_DrawBattleSoftware(benchmark::State& state) {
    drawBattle(state, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}
BENCHMARK(BM_DrawBattleSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawBattleAccelerated(benchmark::State& state) {
    drawBattle(state, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}
BENCHMARK(BM_DrawBattleAccelerated)->Unit(benchmark::kMillisecond);

// From nothing to the first battle frame on screen: SDL's video and a window, the game built and
// the level entered, and the first frame drawn with every texture painted from scratch.
void BM_DrawStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Screen screen(SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!screen.usable(SDL_RENDERER_SOFTWARE)) {
            state.SkipWithError("no software renderer");
            return;
        }
        Game game(quiet());
        Console console(game);
        for (const char* line : {"set maxLevel 6", "set selectedLevel 6", "goto game", "tick 1"}) {
            console.execute(line);
        }
        Renderer renderer(screen.sdl);
        renderer.draw(*game.runtime.stage, 1);
        SDL_RenderPresent(screen.sdl);
    }
}
BENCHMARK(BM_DrawStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
