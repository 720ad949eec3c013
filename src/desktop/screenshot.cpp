#include "desktop/screenshot.h"

#include <cairo.h>

#include <stdexcept>
#include <vector>

namespace kelvorn {

namespace {

constexpr int W = static_cast<int>(Stage::Width);
constexpr int H = static_cast<int>(Stage::Height);

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

void writePng(std::vector<std::uint32_t>& pixels, const std::string& file) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, W, H, W * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write '" + file + "': " + cairo_status_to_string(status));
    }
}

}  // namespace

std::vector<std::uint32_t> renderFrame(SDL_Renderer* sdl, Renderer& renderer, const Clip& root) {
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    if (target == nullptr) throw sdlError("cannot make the screenshot's texture");
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H);
    bool read = false;
    if (SDL_SetRenderTarget(sdl, target) == 0) {
        renderer.draw(root, 1.0);
        read =
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), W * 4) == 0;
    }
    const std::string error = read ? std::string() : SDL_GetError();
    SDL_SetRenderTarget(sdl, previous);
    SDL_DestroyTexture(target);
    if (!read) throw std::runtime_error("cannot read the frame back: " + error);
    // The frame is opaque, whatever the target kept in its alpha.
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    return pixels;
}

void captureFrame(SDL_Renderer* sdl, Renderer& renderer, const Clip& root,
                  const std::string& file) {
    std::vector<std::uint32_t> pixels = renderFrame(sdl, renderer, root);
    writePng(pixels, file);
}

OffscreenCamera::~OffscreenCamera() {
    renderer_.reset();
    if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenCamera::start() {
    if (renderer_) return;
    if (sdlStarted_) throw std::runtime_error("the offscreen renderer did not start");
    // No screen: the offscreen driver draws into memory, whatever display the user has.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws into the window's own memory; no GL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("cannot start SDL's video");
    sdlStarted_ = true;
    window_ = SDL_CreateWindow("Kelvorn", 0, 0, W, H, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) throw sdlError("cannot make the offscreen window");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (sdl_ == nullptr) throw sdlError("cannot make the software renderer");
    renderer_ = std::make_unique<Renderer>(sdl_);
}

void OffscreenCamera::shoot(const std::string& file) {
    start();
    renderer_->setPalette(palette_);
    captureFrame(sdl_, *renderer_, root_, file);
}

std::vector<std::uint32_t> OffscreenCamera::frame() {
    start();
    renderer_->setPalette(palette_);
    return renderFrame(sdl_, *renderer_, root_);
}

}  // namespace kelvorn

#if defined(__SANITIZE_ADDRESS__)
// cairo's font cache keeps the fontconfig patterns of every face it has used until the process
// ends; the leak checker is told so, or every run that drew text would count as leaking.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
