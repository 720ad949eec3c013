#include "desktop/desktop.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "desktop/focus.h"
#include "desktop/input.h"
#include "desktop/mixer.h"
#include "desktop/renderer.h"
#include "desktop/screenshot.h"
#include "desktop/startup_work.h"
#include "desktop/window_icon.h"
#include "desktop/window_settings.h"

namespace kelvorn {

namespace {

// After a stall (a dragged window, a breakpoint) at most this many ticks are caught up in one
// frame; the rest of the lost time is dropped rather than fast-forwarded.
constexpr int MaxCatchUpTicks = 4;
constexpr double StartupSliceSeconds = 0.008;  // start-up work per displayed frame

class Window {
public:
    ~Window() {
        for (SDL_Cursor* c : {hand, arrow}) {
            if (c != nullptr) SDL_FreeCursor(c);
        }
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    bool open() {
        window = SDL_CreateWindow("Kelvorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(Stage::Width), static_cast<int>(Stage::Height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            std::cerr << "kelvorn: cannot open the window: " << SDL_GetError() << "\n";
            return false;
        }
        setWindowIcon(window);
        renderer = SDL_CreateRenderer(
            window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (renderer == nullptr) {
            renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer == nullptr) {
            std::cerr << "kelvorn: cannot create a renderer: " << SDL_GetError() << "\n";
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(Stage::Width),
                                 static_cast<int>(Stage::Height));
        hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return true;
    }

    void showHand(bool on) {
        if (on == handShown) return;
        handShown = on;
        SDL_Cursor* c = on ? hand : arrow;
        if (c != nullptr) SDL_SetCursor(c);
    }

    // Seconds between two shown frames when the renderer does not wait for the display.
    double frameInterval() const {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
            mode.refresh_rate > 0) {
            return 1.0 / mode.refresh_rate;
        }
        return 1.0 / 60;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Cursor* hand = nullptr;
    SDL_Cursor* arrow = nullptr;
    bool handShown = false;
    bool vsync = false;
};

// F11 and Alt+Enter switch between the window and the whole screen.
bool isFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) return true;
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0;
}

// Plays a script one command a tick, so the window shows what each does. Blank and comment lines
// take no tick.
class ScriptPlayer {
public:
    ScriptPlayer(Console& console, const std::string& file) : console_(console) {
        if (file.empty()) return;
        in_.open(file);
        if (!in_) std::cerr << "kelvorn: cannot read the script '" << file << "'\n";
    }

    void step() {
        if (!in_.is_open() || console_.quitRequested()) return;
        std::string line;
        while (std::getline(in_, line)) {
            const std::string reply = console_.execute(line);
            if (!reply.empty()) {
                std::cout << reply << std::endl;
                return;
            }
        }
        in_.close();
    }

private:
    Console& console_;
    std::ifstream in_;
};

int run(const DesktopOptions& options, Window& win) {
    // The cues are made a slice at a time while the preloader shows the progress.
    MixerSound mixer(false);
    TeeSound sound(mixer);
    GameConfig config = options.game;
    config.sound = &sound;
    Game game(config);
    sound.recordInto(&game.recordingSound);
    Stage& stage = *game.runtime.stage;

    Renderer renderer(win.renderer);
    // In the player's colours from the first texture on.
    renderer.setPalette(game.main->settings().palette());
    StartupWork startup(mixer, renderer, *game.main);
    Console console(game);
    console.setScreenshotHook([&](const std::string& file) {
        try {
            captureFrame(win.renderer, renderer, stage, file);
        } catch (const std::exception& e) {
            throw CommandError{std::string("screenshot: ") + e.what()};
        }
    });
    ScriptPlayer script(console, options.script);
    PointerInput input(stage, win.renderer);
    WindowSettings windowSettings(win.window, game.main->settings());

    const double tickSeconds = 1.0 / FramesPerSecond;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = 0;   // time not yet ticked, in seconds
    int playerWait = 1;  // ticks until the automated player's next call
    bool running = true;
    bool minimised = false;

    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        pauseOnFocusLoss(*game.main);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        minimised = false;
                        break;
                    default:
                        break;
                }
                windowSettings.onWindowEvent(event.window);
            } else if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key)) {
                if (event.key.repeat == 0) windowSettings.toggleFullscreen();
            } else {
                input.handle(event);
            }
        }

        // A slice of the start-up work per frame, so the preloader's bar moves as it is done.
        if (!startup.finished()) startup.step(StartupSliceSeconds);
        windowSettings.step();

        const Uint64 now = SDL_GetPerformanceCounter();
        behind += static_cast<double>(now - last) / frequency;
        last = now;
        behind = std::min(behind, MaxCatchUpTicks * tickSeconds);
        for (int n = 0; n < MaxCatchUpTicks && behind >= tickSeconds; ++n) {
            script.step();
            if (options.player && --playerWait <= 0) {
                playerWait = options.player(console);
                if (playerWait <= 0) running = false;
            }
            if (!running || console.quitRequested() || game.main->quitRequested()) break;
            game.tick();
            behind -= tickSeconds;
        }
        // The console's quit, or the cover's quit button.
        if (console.quitRequested() || game.main->quitRequested()) running = false;

        win.showHand(stage.handCursor());
        if (minimised) {
            SDL_Delay(10);
            continue;
        }
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        renderer.setPalette(game.main->settings().palette());
        renderer.draw(stage, std::clamp(behind / tickSeconds, 0.0, 1.0));
        SDL_RenderPresent(win.renderer);
        if (!win.vsync) {
            // Without vsync the loop would spin: rest until the display's next frame is due.
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - drawStart) / frequency;
            const double rest = win.frameInterval() - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    return 0;
}

}  // namespace

bool displayReachable(const char* driver, const char* requestedDriver) {
    if (requestedDriver != nullptr && *requestedDriver != '\0') return true;
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

int runDesktop(const DesktopOptions& options) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = requested != nullptr && *requested != '\0';
    // With neither variable set no window system is there to ask (and asking makes the client
    // libraries print their own complaints); a console user can still choose a driver by name.
    const bool windowSystem =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    const bool started =
        (chosen || windowSystem) && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started || !displayReachable(SDL_GetCurrentVideoDriver(), requested)) {
        if (started) {
            SDL_Quit();
        } else if (chosen) {
            // The user chose a driver: its own error says what went wrong.
            std::cerr << "kelvorn: cannot start SDL: " << SDL_GetError() << "\n";
            return 1;
        }
        if (options.reportNoDisplay) {
            std::cerr << "kelvorn: no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to "
                         "one); run with --headless to play without a window\n";
        }
        return NoDisplayStatus;
    }
    int status = 1;
    {
        Window win;
        if (win.open()) status = run(options, win);
    }
    SDL_Quit();
    return status;
}

}  // namespace kelvorn
