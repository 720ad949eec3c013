// The windowed game: an 800 × 600 resizable window that shows the stage, letterboxed, runs the
// game at a fixed 30 ticks a second and draws at the display's rate between them (at most), with
// the mouse or a finger as the pointer, the keyboard and synthesised sound. Frames that would
// show nothing new are not drawn, so a still screen leaves the machine at rest.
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
    // Whether to say "no display" on standard error when none is reachable (the bot, which then
    // plays headless, says so itself).
    bool reportNoDisplay = true;
    // Called once, when the first frame is on screen; false closes the window (none when empty).
    std::function<bool()> firstFrameShown;
};

// The exit status of runDesktop when no display is reachable.
inline constexpr int NoDisplayStatus = 1;

// Runs until the window is closed (or the script says quit); returns the process exit status.
// Without a reachable display (SDL found none, or fell back to a driver that shows nothing while
// the user did not ask for it through SDL_VIDEODRIVER) it opens nothing and returns
// NoDisplayStatus, so the game never runs invisibly.
int runDesktop(const DesktopOptions& options);

// True when a display can be used: the video driver SDL chose (null when none started) shows a
// window, unlike "offscreen" and "dummy", or the user chose the driver through SDL_VIDEODRIVER.
bool displayReachable(const char* driver, const char* requestedDriver);

}  // namespace kelvorn
