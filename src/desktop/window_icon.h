// The window's icon: the game's icon (paint/game_icon.h), the picture the desktop menu shows.
#pragma once

#include <SDL.h>

namespace kelvorn {

// Gives `window` the game's icon; a window system that takes none leaves it as it was.
void setWindowIcon(SDL_Window* window);

}  // namespace kelvorn
