// The windowed game: an 800 × 600 resizable window that shows the stage, letterboxed, runs the
// game at a fixed 30 ticks a second and draws at the display's rate between them, with the mouse
// or a finger as the pointer, the keyboard and synthesised sound.
#pragma once

#include <string>

#include "shell/game.h"

namespace kelvorn {

struct DesktopOptions {
    GameConfig game;
    // Console commands to play while the window runs (empty: none).
    std::string script;
};

// Runs until the window is closed (or the script says quit); returns the process exit status.
int runDesktop(const DesktopOptions& options);

}  // namespace kelvorn
