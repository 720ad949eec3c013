// The window's part of the player's settings: it opens at the size it was left at, full screen
// when that was chosen, follows the fullscreen setting whenever it changes (F11, Alt+Enter, the
// settings window), and keeps the size the player drags it to once the dragging has settled.
#pragma once

#include <SDL.h>

#include <memory>

#include "rules/settings.h"

namespace kelvorn {

class WindowSettings {
public:
    WindowSettings(SDL_Window* window, Settings& settings);
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    // F11 and Alt+Enter: the setting turns over and the window follows it.
    void toggleFullscreen();
    void onWindowEvent(const SDL_WindowEvent& event);
    // Keeps a new window size once no resize has come for a moment.
    void step();

private:
    void applyFullscreen();
    void keepSize();

    SDL_Window* window_;
    Settings& settings_;
    std::shared_ptr<int> watching_ = std::make_shared<int>(0);
    bool sizePending_ = false;
    Uint64 resizedAt_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace kelvorn
