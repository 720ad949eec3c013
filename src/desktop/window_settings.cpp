#include "desktop/window_settings.h"

namespace kelvorn {

namespace {

// A size is kept once the window has stayed at it this long (a drag sends many sizes).
constexpr Uint64 SettleMs = 600;

bool isFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace

WindowSettings::WindowSettings(SDL_Window* window, Settings& settings)
    : window_(window), settings_(settings) {
    const SettingValues& v = settings.values();
    SDL_SetWindowSize(window_, v.windowWidth, v.windowHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    applyFullscreen();
    settings_.watch(watching_, [this] { applyFullscreen(); });
}

WindowSettings::~WindowSettings() {
    // A size the player left the window at just before closing it is kept too.
    if (sizePending_) keepSize();
}

void WindowSettings::applyFullscreen() {
    const bool wanted = settings_.fullscreen();
    if (wanted == isFullscreen(window_)) return;
    SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowSettings::toggleFullscreen() {
    settings_.setFullscreen(!isFullscreen(window_));
    applyFullscreen();
}

void WindowSettings::onWindowEvent(const SDL_WindowEvent& event) {
    if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    // Only the window's own size counts: not the whole screen, nor a maximised window.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
    width_ = event.data1;
    height_ = event.data2;
    sizePending_ = true;
    resizedAt_ = SDL_GetTicks64();
}

void WindowSettings::step() {
    if (sizePending_ && SDL_GetTicks64() - resizedAt_ >= SettleMs) keepSize();
}

void WindowSettings::keepSize() {
    sizePending_ = false;
    settings_.setWindowSize(width_, height_);
}

}  // namespace kelvorn
