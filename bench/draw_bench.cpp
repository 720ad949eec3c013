// Drawing cost of a busy battle frame: level 6 with 400 units on the march, hit bursts, shields,
// capture flashes and a glowing ability button, on SDL's software renderer and on the
// accelerated one (both through the offscreen driver, so no screen is needed; set
// SDL_VIDEODRIVER to measure a real display; the window's memory is presented as it is, not
// through a GL texture, so a present costs next to nothing). Beside each, the reference: a plain
// SDL program drawing the same count of sprites, bases, labels and effects, each with one copy
// from one atlas texture, over its ground, with the same renderer. And the time from nothing to
// the game's first frame on screen, and to the first frame of a battle.
//
//   cmake --build build/default --target bench && build/default/bench/bench --benchmark_filter=Draw
#ifdef KELVORN_HAS_DESKTOP

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "art/library.h"
#include "battlefield/game_level.h"
#include "console/console.h"
#include "desktop/desktop.h"
#include "desktop/mixer.h"
#include "desktop/renderer.h"
#include "desktop/startup_work.h"
#include "paint/painter.h"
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

// From nothing to the game's first frame on screen, as the windowed game starts: SDL's video, the
// window and its renderer, the sound device (SDL's dummy driver here), the game built, and the
// preloader's first frame drawn and presented. (The process's own start, its libraries loaded,
// comes on top: `kelvorn --help` takes about 5 ms.)
void BM_DrawStartToFirstFrame(benchmark::State& state) {
    double first = -1;
    for (auto _ : state) {
        // The window opens only on a driver the user names (no screen here: the offscreen one,
        // unless SDL_VIDEODRIVER says otherwise); SDL forgets its hints when it quits.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        DesktopOptions options;
        options.game = quiet();
        options.game.skipIntro = false;  // the preloader, as a player's game starts
        const auto t0 = std::chrono::steady_clock::now();
        double seconds = -1;
        options.firstFrameShown = [&] {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            return false;  // and close the window
        };
        runDesktop(options);
        if (seconds < 0) {
            state.SkipWithError("the window showed no frame");
            return;
        }
        state.SetIterationTime(seconds);
        // The first start in a process also registers the painters and starts fontconfig, as
        // every start of the game does (so this benchmark is registered before the others).
        if (first < 0) first = seconds;
    }
    state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_DrawStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// An offscreen window with a renderer of the asked kind; empty when SDL cannot make one.
struct Screen {
    explicit Screen(Uint32 flags) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

// The reference: the battle's pictures as a plain SDL program would draw them. Every picture of
// the battle's frame (a unit with its walking cycle counts as one sprite the size of both, as do
// a base, a label, an effect and a HUD part) becomes one copy of its size and place, taken from
// one atlas of antialiased discs (about as much of each picture is transparent as of a sprite),
// over the ground copied from a texture of its own without blending.
struct Reference {
    Reference(SDL_Renderer* sdl, Battle& battle) : sdl(sdl) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(AtlasSide) * AtlasSide);
        for (int y = 0; y < AtlasSide; ++y) {
            for (int x = 0; x < AtlasSide; ++x) {
                const double d = std::hypot(x % 32 - 15.5, y % 32 - 15.5);
                const double a = std::clamp(13.5 - d, 0.0, 1.0);
                px[static_cast<std::size_t>(y) * AtlasSide + x] =
                    (static_cast<std::uint32_t>(a * 255) << 24) | 0x9A6B3Cu;
            }
        }
        atlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  AtlasSide, AtlasSide);
        SDL_UpdateTexture(atlas, nullptr, px.data(), AtlasSide * 4);
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        std::vector<std::uint32_t> green(800 * 600, 0xFF3C6E28u);
        ground =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 800, 600);
        SDL_UpdateTexture(ground, nullptr, green.data(), 800 * 4);
        SDL_SetTextureBlendMode(ground, SDL_BLENDMODE_NONE);
        paint::registerBuiltinPainters();
        for (const ClipPtr& u : battle.units) unitClips.push_back(u.get());
        collect(*battle.game.runtime.stage, 0, 0);
    }
    ~Reference() {
        SDL_DestroyTexture(atlas);
        SDL_DestroyTexture(ground);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    void collect(const Clip& clip, double px, double py) {
        if (!clip.visible || clip.alpha <= 0) return;
        const double x = px + clip.x, y = py + clip.y;
        const bool unit = std::find(unitClips.begin(), unitClips.end(), &clip) != unitClips.end();
        const bool painted = (!clip.art.empty() && paint::hasPainter(clip.art)) || clip.text;
        if (painted && clip.boundsW > 0 && clip.boundsH > 0 && clip.boundsW < 800) {
            double x0 = clip.boundsX, y0 = clip.boundsY;
            double x1 = x0 + clip.boundsW, y1 = y0 + clip.boundsH;
            // A unit's sprite holds its walking cycle too, turned to its heading, trail and all.
            for (const ClipPtr& part : unit ? clip.children() : std::vector<ClipPtr>{}) {
                const double a = part->rotation * std::numbers::pi / 180;
                for (const double cx : {part->boundsX, part->boundsX + part->boundsW}) {
                    for (const double cy : {part->boundsY, part->boundsY + part->boundsH}) {
                        const double rx = part->x + cx * std::cos(a) - cy * std::sin(a);
                        const double ry = part->y + cx * std::sin(a) + cy * std::cos(a);
                        x0 = std::min(x0, rx);
                        y0 = std::min(y0, ry);
                        x1 = std::max(x1, rx);
                        y1 = std::max(y1, ry);
                    }
                }
            }
            pictures.push_back(SDL_FRect{static_cast<float>(x + x0 * clip.scaleX),
                                         static_cast<float>(y + y0 * clip.scaleY),
                                         static_cast<float>((x1 - x0) * clip.scaleX),
                                         static_cast<float>((y1 - y0) * clip.scaleY)});
        }
        if (unit) return;  // the walking cycle is part of the sprite
        for (const ClipPtr& child : clip.children()) collect(*child, x, y);
    }

    void draw(int n) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, ground, nullptr, nullptr);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SDL_FRect dst = pictures[i];
            dst.x += static_cast<float>((n + static_cast<int>(i)) % 3);  // on the move
            const SDL_Rect src{static_cast<int>(i % 40) * 40, static_cast<int>(i / 40 % 40) * 40,
                               static_cast<int>(dst.w), static_cast<int>(dst.h)};
            SDL_RenderCopyF(sdl, atlas, &src, &dst);
        }
    }

    static constexpr int AtlasSide = 2048;
    SDL_Renderer* sdl;
    SDL_Texture* atlas = nullptr;
    SDL_Texture* ground = nullptr;
    std::vector<const Clip*> unitClips;
    std::vector<SDL_FRect> pictures;
};

void drawReference(benchmark::State& state, Uint32 flags) {
    Screen screen(flags);
    if (!screen.usable(flags)) {
        state.SkipWithError("this renderer is not available here");
        return;
    }
    Battle battle;
    Reference reference(screen.sdl, battle);
    for (int n = 0; n < 40; ++n) {
        reference.draw(n);
        SDL_RenderPresent(screen.sdl);
    }
    int n = 0;
    for (auto _ : state) {
        reference.draw(n++);
        SDL_RenderPresent(screen.sdl);
    }
    state.counters["copies"] = static_cast<double>(reference.pictures.size() + 1);
}

void BM_DrawReferenceSoftware(benchmark::State& state) {
    drawReference(state, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}
BENCHMARK(BM_DrawReferenceSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawReferenceAccelerated(benchmark::State& state) {
    drawReference(state, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}
BENCHMARK(BM_DrawReferenceAccelerated)->Unit(benchmark::kMillisecond);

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
    state.counters["calls"] = static_cast<double>(stats.calls);
    state.counters["pictures"] = static_cast<double>(stats.textures);
    state.counters["pages"] = static_cast<double>(stats.pages);
    state.counters["MB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
}

void BM_DrawBattleSoftware(benchmark::State& state) {
    drawBattle(state, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}
BENCHMARK(BM_DrawBattleSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawBattleAccelerated(benchmark::State& state) {
    drawBattle(state, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}
BENCHMARK(BM_DrawBattleAccelerated)->Unit(benchmark::kMillisecond);

// From nothing to the first battle frame: SDL's video and a window, the game built and level 6
// entered, and its first frame drawn with every picture painted from scratch.
void BM_DrawStartToFirstBattleFrame(benchmark::State& state) {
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
BENCHMARK(BM_DrawStartToFirstBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Entering level 24 once the start-up work is done, as the window does it: the screen's pictures
// painted at every frame of its clips (the ground with its trails, the pause and result windows,
// the buttons' looks), then its first frame drawn.
void BM_DrawLevelEntry(benchmark::State& state) {
    Screen screen(SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!screen.usable(SDL_RENDERER_SOFTWARE)) {
        state.SkipWithError("no software renderer");
        return;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    double painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(quiet());
        Console console(game);
        Renderer renderer(screen.sdl);
        {
            MixerSound mixer(false);
            StartupWork work(mixer, renderer, *game.main);
            while (!work.step(1.0)) {
            }
        }
        for (const char* line :
             {"set maxLevel 24", "set selectedLevel 23", "goto game", "tick 1"}) {
            console.execute(line);
        }
        const auto before = renderer.stats().rasterised;
        state.ResumeTiming();
        ScreenWarmUp warmUp;
        warmUp.update(*game.main, *game.runtime.stage, renderer);
        renderer.draw(*game.runtime.stage, 1);
        SDL_RenderPresent(screen.sdl);
        state.PauseTiming();
        painted = static_cast<double>(renderer.stats().rasterised - before);
        state.counters["MB"] =
            static_cast<double>(renderer.stats().textureBytes) / (1024.0 * 1024.0);
        state.counters["pages"] = static_cast<double>(renderer.stats().pages);
        state.ResumeTiming();
    }
    state.counters["painted"] = painted;
}
BENCHMARK(BM_DrawLevelEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
