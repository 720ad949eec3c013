#include "desktop/desktop.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <fstream>
#include <iostream>

#include "console/console.h"

namespace kelvorn {

namespace {}  // namespace

int runDesktop(const DesktopOptions& options) {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "kelvorn: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Kelvorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(Stage::Width),
                                          static_cast<int>(Stage::Height), SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "kelvorn: cannot open the window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "kelvorn: cannot create a renderer: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(Stage::Width),
                             static_cast<int>(Stage::Height));

    {
        Game game(options.game);
        Console console(game);
        std::ifstream script;
        if (!options.script.empty()) {
            script.open(options.script);
            if (!script)
                std::cerr << "kelvorn: cannot read the script '" << options.script << "'\n";
        }

        bool running = true;
        // Frame n is due at start + n / 30 s, counted in whole frames so that the rate does not
        // drift from rounding the frame's length to milliseconds.
        Uint64 start = SDL_GetTicks64();
        Uint64 frames = 0;
        while (running) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
            }
            // The script plays one command a frame, so that the window shows what it does.
            if (script.is_open() && !console.quitRequested()) {
                std::string line;
                if (std::getline(script, line)) {
                    const std::string reply = console.execute(line);
                    if (!reply.empty()) std::cout << reply << std::endl;
                } else {
                    script.close();
                }
            }
            if (console.quitRequested()) running = false;

            game.tick();

            SDL_SetRenderDrawColor(renderer, 0x1E, 0x3A, 0x1E, 0xFF);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);

            // Fixed pacing: a late frame does not push the later ones back, but a long stall (a
            // dragged window) is not caught up either.
            ++frames;
            const Uint64 due = start + frames * 1000 / FramesPerSecond;
            const Uint64 now = SDL_GetTicks64();
            if (due > now) {
                SDL_Delay(static_cast<Uint32>(due - now));
            } else if (now - due > 250) {
                start = now;
                frames = 0;
            }
        }
    }

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace kelvorn
