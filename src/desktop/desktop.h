// The windowed game: an 800 × 600 resizable window that shows the stage, letterboxed, runs the
// game at a fixed 30 ticks a second and draws at the display's rate between them, with the mouse
// or a finger as the pointer, the keyboard and synthesised sound.
#pragma once

#include <functional>
#include <string>

#include "shell/game.h"

namespace kelvorn {

class Console;

struct DesktopOptions {
    GameConfig game;
    // Console commands to play while the window runs (empty: none).
    std::string script;
    // An automated player on the window's clock (none when empty): called before a tick once the
    // ticks of its last answer have passed; it gives its commands through the console and answers
    // the ticks to wait before its next call, or 0 when it is done, which closes the window.
    std::function<int(Console&)> player;
};

// Runs until the window is closed (or the script says quit); returns the process exit status.
int runDesktop(const DesktopOptions& options);

}  // namespace kelvorn
