// Screenshots: the frame as the window shows it, written to a PNG file.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/renderer.h"
#include "platform/display.h"

namespace kelvorn {

// Draws the tree under `root` at the stage's size (800 × 600) into a target texture of `sdl`,
// with every clip where the rules left it, and returns its pixels (0xAARRGGBB, rows top to
// bottom, opaque). The renderer's current target is restored. Throws std::runtime_error with the
// reason when it cannot.
std::vector<std::uint32_t> renderFrame(SDL_Renderer* sdl, Renderer& renderer, const Clip& root);

// renderFrame written to `file` as PNG.
void captureFrame(SDL_Renderer* sdl, Renderer& renderer, const Clip& root, const std::string& file);

// Screenshots without a window: on the first shot it starts SDL's video on the offscreen driver
// with the software renderer (the same picture on every machine) and keeps it until it goes.
// Nothing of SDL is touched before the first shot.
class OffscreenCamera {
public:
    explicit OffscreenCamera(const Clip& root) : root_(root) {}
    ~OffscreenCamera();
    OffscreenCamera(const OffscreenCamera&) = delete;
    OffscreenCamera& operator=(const OffscreenCamera&) = delete;

    // The owners' colours of the shots from now on.
    void setPalette(Palette palette) { palette_ = palette; }
    // Throws std::runtime_error when SDL cannot start or the file cannot be written.
    void shoot(const std::string& file);
    // The frame's pixels, as renderFrame gives them.
    std::vector<std::uint32_t> frame();
    // The renderer, once the first shot has started it (null before).
    Renderer* renderer() { return renderer_.get(); }

private:
    void start();

    const Clip& root_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Palette palette_ = Palette::Standard;
};

}  // namespace kelvorn
