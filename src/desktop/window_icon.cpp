#include "desktop/window_icon.h"

#include <cstdint>
#include <vector>

#include "paint/game_icon.h"

namespace kelvorn {

namespace {

// Large enough for a sharp task bar and window switcher; the window system scales it down.
constexpr int IconSize = 64;

}  // namespace

void setWindowIcon(SDL_Window* window) {
    std::vector<std::uint32_t> pixels = paint::gameIconPixels(IconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), IconSize, IconSize, 32,
                                                           IconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace kelvorn
