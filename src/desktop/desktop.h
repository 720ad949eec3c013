// The windowed game: an SDL window that shows the stage and runs the game at 30 frames a second.
#pragma once

#include <string>

#include "shell/game.h"

namespace kelvorn {

struct DesktopOptions {
    GameConfig game;
    // Console commands to play while the window runs (empty: none).
    std::string script;
};

// Runs until the window is closed; returns the process exit status.
int runDesktop(const DesktopOptions& options);

}  // namespace kelvorn
