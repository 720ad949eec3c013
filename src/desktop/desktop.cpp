#include "desktop/desktop.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

#include "battlefield/game_level.h"
#include "console/console.h"
#include "desktop/focus.h"
#include "desktop/frame_pacer.h"
#include "desktop/input.h"
#include "desktop/mixer.h"
#include "desktop/renderer.h"
#include "desktop/screenshot.h"
#include "desktop/startup_work.h"
#include "desktop/tick_loop.h"
#include "desktop/window_icon.h"
#include "desktop/window_settings.h"

namespace kelvorn {

namespace {

// After a stall (a dragged window, a breakpoint) at most this many ticks are caught up in one
// frame; the rest of the lost time is dropped rather than fast-forwarded.
constexpr int MaxCatchUpTicks = 4;
constexpr double StartupSliceSeconds = 0.008;  // start-up work per displayed frame
// While the window is minimised the loop looks for events this often.
constexpr double MinimisedWaitSeconds = 0.05;

// Whether an OpenGL renderer draws through a rasteriser on the CPU (Mesa's llvmpipe, softpipe or
// swrast), as on a machine without a graphics card. A renderer the user chose by name is kept.
bool rasterisesOnTheCpu(SDL_Renderer* renderer) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString(GlRenderer);
    if (name == nullptr) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (text.find(cpu) != std::string_view::npos) return true;
    }
    return false;
}

// Whether the machine has a graphics device to draw with (a DRM node), or the user asked for a
// renderer by name. Without one OpenGL would rasterise on the CPU, after tens of milliseconds
// and megabytes of start-up; SDL's software renderer is faster at our sprites.
bool mayHaveGraphicsCard() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return true;
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) || ec;
}

// Seconds as SDL_WaitEventTimeout takes them: whole milliseconds, at least one.
int waitMilliseconds(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * 1000)));
}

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
        const bool card = mayHaveGraphicsCard();
        bool cpuOnly = !card;
        if (card) {
            renderer = SDL_CreateRenderer(
                window, -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (renderer != nullptr && rasterisesOnTheCpu(renderer)) {
                // A graphics library drawing on the CPU is slower at our sprites than SDL's own
                // software renderer, and keeps every core busy; it is used only when asked for.
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
                cpuOnly = true;
            }
        }
        if (renderer == nullptr) {
            // Nor should the window's memory reach the screen through OpenGL on the CPU.
            if (cpuOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
        const std::string_view driver =
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        wakesOnInput = driver == "x11" || driver == "wayland";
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

    // Seconds between two refreshes of the window's display (of a 60 Hz one when unknown).
    double frameInterval() const {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
            return refreshInterval(mode.refresh_rate);
        }
        return refreshInterval(0);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Cursor* hand = nullptr;
    SDL_Cursor* arrow = nullptr;
    bool handShown = false;
    bool vsync = false;
    // Waiting for input sleeps until some comes (elsewhere SDL would look for it every
    // millisecond, and the loop sleeps instead).
    bool wakesOnInput = false;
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
    config.drawn = true;
    Game game(config);
    sound.recordInto(&game.recordingSound);
    Stage& stage = *game.runtime.stage;

    Renderer renderer(win.renderer);
    // In the player's colours from the first picture on.
    renderer.setPalette(game.main->settings().palette());
    StartupWork startup(mixer, renderer, *game.main);
    ScreenWarmUp warmUp;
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
    const auto seconds = [frequency] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    };
    FramePacer pacer(win.frameInterval(), win.vsync);
    // The game speed of the level in play: 1, 2 or 4 ticks per tick time.
    TickLoop ticks(tickSeconds, MaxCatchUpTicks, seconds());
    const auto speed = [&game] { return gameSpeed(*game.main); };
    int playerWait = 1;  // ticks until the automated player's next call
    bool running = true;
    bool minimised = false;
    bool shown = false;  // the first frame is on screen
    bool whole = true;   // the next frame is drawn whole (the window lost what it showed)
    double wait = 0;     // how long to wait for input before the next round

    while (running) {
        SDL_Event event;
        // Waits for input at most until the next frame or tick is due; then takes all there is.
        bool pending = false;
        if (wait <= 0) {
            pending = SDL_PollEvent(&event) != 0;
        } else if (win.wakesOnInput) {
            pending = SDL_WaitEventTimeout(&event, waitMilliseconds(wait)) != 0;
        } else {
            SDL_Delay(static_cast<Uint32>(waitMilliseconds(wait)));
            pending = SDL_PollEvent(&event) != 0;
        }
        for (; pending; pending = SDL_PollEvent(&event) != 0) {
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
                        whole = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        pacer.setInterval(win.frameInterval());
                        whole = true;
                        break;
                    default:
                        break;
                }
                windowSettings.onWindowEvent(event.window);
            } else if (event.type == SDL_RENDER_TARGETS_RESET) {
                whole = true;
            } else if (event.type == SDL_RENDER_DEVICE_RESET) {
                // The textures are gone with the device.
                renderer.clearCache();
                whole = true;
            } else if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key)) {
                if (event.key.repeat == 0) windowSettings.toggleFullscreen();
                whole = true;
            } else {
                input.handle(event);
            }
        }

        // The start-up work waits for the first frame; then a slice of it goes before each
        // frame, so the preloader's bar moves as it is done.
        if (shown && !startup.finished()) startup.step(StartupSliceSeconds);
        windowSettings.step();

        ticks.run(seconds(), speed, [&] {
            script.step();
            if (options.player && --playerWait <= 0) {
                playerWait = options.player(console);
                if (playerWait <= 0) running = false;
            }
            if (!running || console.quitRequested() || game.main->quitRequested()) return false;
            game.tick();
            return true;
        });
        const double behind = ticks.behind();
        const double last = ticks.last();
        // The console's quit, or the cover's quit button.
        if (console.quitRequested() || game.main->quitRequested()) running = false;
        if (!running) break;

        // A screen just entered is painted whole before its first frame (not the first screen,
        // which must come up at once).
        if (shown) warmUp.update(*game.main, stage, renderer);
        win.showHand(stage.handCursor());
        if (minimised) {
            wait = MinimisedWaitSeconds;
            continue;
        }
        // Only what changed is drawn, and nothing when nothing did: a still screen rests. (A new
        // palette repaints everything.)
        renderer.setPalette(game.main->settings().palette());
        const bool drawn =
            renderer.drawChanges(stage, std::clamp(behind / tickSeconds, 0.0, 1.0), whole);
        if (drawn) {
            SDL_RenderPresent(win.renderer);
            pacer.presented(seconds());
            whole = false;
            if (!shown) {
                shown = true;
                if (options.firstFrameShown && !options.firstFrameShown()) running = false;
            }
        }
        // After a frame, the next is due at the display's next refresh (a present that waits for
        // the display has waited already). A frame that did not change can change next at the
        // next tick (or with input, which ends the wait); the start-up work goes on at the
        // display's pace.
        const double after = seconds();
        if (drawn || !startup.finished()) {
            wait = pacer.waitBefore(after);
        } else {
            wait = tickSeconds - (behind + (after - last));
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
    // A virtual display shows nothing: the window's memory is left as it is rather than copied
    // through a graphics texture at every present, which costs milliseconds a frame.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
