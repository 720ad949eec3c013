#include "desktop/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>

#include "paint/painter.h"

namespace kelvorn {

namespace {

// The glow's halo: the sprite's alpha spread by a box blur run three times (close to a
// Gaussian), its alpha doubled, with this much room around the sprite, in the clip's units.
constexpr double HaloPadding = 16;
constexpr int HaloPasses = 3;
// At most this many halo copies stack up for a strong glow.
constexpr int MaxHaloCopies = 3;

std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void setColorMod(SDL_Texture* tex, std::uint32_t rgb) {
    SDL_SetTextureColorMod(tex, static_cast<Uint8>((rgb >> 16) & 0xFF),
                           static_cast<Uint8>((rgb >> 8) & 0xFF), static_cast<Uint8>(rgb & 0xFF));
}

// One pass of a box blur of radius r along rows (step 1) or columns (step w) of an alpha plane.
void boxBlur(std::vector<std::uint16_t>& plane, std::vector<std::uint16_t>& tmp, int w, int h,
             int r, bool rows) {
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    const int step = rows ? 1 : w;
    const int lineStep = rows ? w : 1;
    const int span = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        std::uint32_t sum = 0;
        // Outside the plane counts as transparent.
        for (int i = 0; i <= r && i < length; ++i) sum += plane[base + i * step];
        for (int i = 0; i < length; ++i) {
            tmp[base + i * step] = static_cast<std::uint16_t>((sum + span / 2) / span);
            const int out = i - r;
            const int in = i + r + 1;
            if (out >= 0) sum -= plane[base + out * step];
            if (in < length) sum += plane[base + in * step];
        }
    }
    plane.swap(tmp);
}

}  // namespace

std::size_t Renderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.art);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.frame));
    mix(std::hash<float>{}(k.bx));
    mix(std::hash<float>{}(k.by));
    mix(std::hash<float>{}(k.bw));
    mix(std::hash<float>{}(k.bh));
    if (k.hasText) {
        mix(std::hash<std::string>{}(k.text));
        mix(std::hash<float>{}(k.textSize));
        mix(k.textColor);
        mix(static_cast<std::size_t>(k.textAlign) * 2 + (k.textBold ? 1 : 0));
    }
    mix(std::hash<float>{}(k.res));
    return h;
}

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    paint::registerBuiltinPainters();
}

Renderer::~Renderer() {
    clearCache();
}

void Renderer::clearCache() {
    for (Entry& e : lru_) release(e);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

void Renderer::setPalette(Palette palette) {
    if (palette == palette_) return;
    palette_ = palette;
    clearCache();
}

void Renderer::release(Entry& e) {
    for (SDL_Texture* t : {e.sprite, e.halo, e.silhouette}) {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    e.sprite = e.halo = e.silhouette = nullptr;
    bytes_ -= e.bytes();
    e.spriteBytes = e.haloBytes = e.silhouetteBytes = 0;
}

void Renderer::prewarm(const Clip& root) {
    const bool painted = !root.art.empty() && paint::hasPainter(root.art);
    if (root.boundsW > 0 && root.boundsH > 0 && (painted || root.text)) {
        textureFor(root, draw::resolutionFor(outputScale_, root.boundsW, root.boundsH));
    }
    for (const ClipPtr& child : root.children()) prewarm(*child);
}

Renderer::Stats Renderer::stats() const {
    Stats s = stats_;
    s.textures = lru_.size();
    s.bytes = bytes_;
    return s;
}

void Renderer::draw(const Clip& root, double blend) {
    ++frame_;
    stats_.copies = 0;
    // Device pixels per stage unit: textures are made finer for a large window. A render target
    // (a screenshot) is drawn at the stage's own size.
    outputScale_ = 1;
    if (SDL_GetRenderTarget(sdl_) == nullptr) {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(sdl_, &sx, &sy);
        outputScale_ = std::max({static_cast<double>(sx), static_cast<double>(sy), 0.01});
    }

    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0xFF);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawColor(sdl_, static_cast<Uint8>((background_ >> 16) & 0xFF),
                           static_cast<Uint8>((background_ >> 8) & 0xFF),
                           static_cast<Uint8>(background_ & 0xFF), 0xFF);
    const SDL_FRect stage{0, 0, static_cast<float>(Stage::Width),
                          static_cast<float>(Stage::Height)};
    SDL_RenderFillRectF(sdl_, &stage);

    drawClip(root, draw::Affine{}, 1.0, nullptr, blend, nullptr);
    evict();
}

void Renderer::drawClip(const Clip& clip, const draw::Affine& parent, double parentAlpha,
                        const TintFilter* tint, double blend, const GlowFilter* haloPass) {
    if (!clip.visible) return;
    const double alpha = parentAlpha * std::clamp(clip.alpha, 0.0, 1.0);
    if (alpha <= 1.0 / 512) return;
    const Point at = draw::drawPosition(clip, blend);
    const draw::Affine m = parent.child(at.x, at.y, clip.rotation, clip.scaleX, clip.scaleY);

    // A glow lies behind everything in the glowing clip: its halos are all drawn first, so
    // the halo of a part never covers another part of the same clip.
    if (haloPass != nullptr) {
        drawHalo(clip, m, alpha, *haloPass);
        for (const ClipPtr& child : clip.children()) {
            drawClip(*child, m, alpha, nullptr, blend, haloPass);
        }
        return;
    }
    if (clip.glow.alpha > 0) {
        drawHalo(clip, m, alpha, clip.glow);
        for (const ClipPtr& child : clip.children()) {
            drawClip(*child, m, alpha, nullptr, blend, &clip.glow);
        }
    }
    // A tint colours everything in the tinted clip.
    if (clip.tint.amount > 0) tint = &clip.tint;
    drawSprite(clip, m, alpha, tint);
    for (const ClipPtr& child : clip.children()) drawClip(*child, m, alpha, tint, blend, nullptr);
}

Renderer::Entry* Renderer::prepare(const Clip& clip, const draw::Affine& m, double pad) {
    if (clip.boundsW <= 0 || clip.boundsH <= 0) return nullptr;
    const bool painted = !clip.art.empty() && paint::hasPainter(clip.art);
    if (!painted && !clip.text) return nullptr;

    // Nothing to make or copy for a clip wholly off the stage.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Point corner :
         {Point{clip.boundsX - pad, clip.boundsY - pad},
          Point{clip.boundsX + clip.boundsW + pad, clip.boundsY - pad},
          Point{clip.boundsX - pad, clip.boundsY + clip.boundsH + pad},
          Point{clip.boundsX + clip.boundsW + pad, clip.boundsY + clip.boundsH + pad}}) {
        const Point p = m.apply(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (!(maxX > 0 && maxY > 0 && minX < Stage::Width && minY < Stage::Height)) return nullptr;

    const double res =
        draw::resolutionFor(draw::magnification(m) * outputScale_, clip.boundsW, clip.boundsH);
    return textureFor(clip, res);
}

void Renderer::drawHalo(const Clip& clip, const draw::Affine& m, double alpha,
                        const GlowFilter& glow) {
    Entry* e = prepare(clip, m, HaloPadding);
    if (e == nullptr) return;
    const double blur = std::max(glow.blurX, glow.blurY);
    const double radiusLocal = std::clamp(blur > 0 ? blur / 2.5 : 4.0, 1.0, 5.0);
    const int radius = std::max(1, static_cast<int>(std::lround(radiusLocal * e->res)));
    if (e->halo == nullptr || e->haloRadius != radius) makeHalo(*e, clip, radius);
    if (e->halo == nullptr) return;
    const double p = std::ceil(HaloPadding * e->res) / e->res;
    const auto quad = draw::placeRect(m, clip.boundsX - p, clip.boundsY - p, e->localW + 2 * p,
                                      e->localH + 2 * p);
    if (!quad) return;
    setColorMod(e->halo, glow.color);
    // A strong glow stacks its halo up to a few times.
    double strength = alpha * std::clamp(glow.alpha, 0.0, 1.0) * std::max(glow.strength, 0.0);
    for (int i = 0; i < MaxHaloCopies && strength > 1.0 / 255; ++i) {
        SDL_SetTextureAlphaMod(e->halo, clampByte(std::min(strength, 1.0) * 255));
        copy(e->halo, *quad);
        strength -= 1;
    }
}

void Renderer::drawSprite(const Clip& clip, const draw::Affine& m, double alpha,
                          const TintFilter* tint) {
    Entry* e = prepare(clip, m, 0);
    if (e == nullptr) return;
    const auto quad = draw::placeRect(m, clip.boundsX, clip.boundsY, e->localW, e->localH);
    if (!quad) return;
    SDL_SetTextureAlphaMod(e->sprite, clampByte(alpha * 255));
    copy(e->sprite, *quad);
    if (tint == nullptr || tint->amount <= 0) return;
    if (e->silhouette == nullptr) makeSilhouette(*e, clip);
    if (e->silhouette == nullptr) return;
    setColorMod(e->silhouette, tint->color);
    SDL_SetTextureAlphaMod(e->silhouette, clampByte(alpha * std::min(tint->amount, 1.0) * 255));
    copy(e->silhouette, *quad);
}

void Renderer::copy(SDL_Texture* tex, const draw::SpriteQuad& q) {
    const SDL_FRect dst{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.w),
                        static_cast<float>(q.h)};
    const SDL_FPoint centre{static_cast<float>(q.centreX), static_cast<float>(q.centreY)};
    const SDL_RendererFlip flip = q.flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::abs(q.angle) < 1e-6 && !q.flipY) {
        SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(sdl_, tex, nullptr, &dst, q.angle, &centre, flip);
    }
    ++stats_.copies;
}

Renderer::Entry* Renderer::textureFor(const Clip& clip, double res) {
    Key& probe = probe_;
    probe.art.assign(clip.art);
    probe.frame = clip.currentFrame();
    probe.bx = static_cast<float>(clip.boundsX);
    probe.by = static_cast<float>(clip.boundsY);
    probe.bw = static_cast<float>(clip.boundsW);
    probe.bh = static_cast<float>(clip.boundsH);
    probe.hasText = clip.text.has_value();
    probe.text.assign(clip.text ? *clip.text : std::string_view{});
    probe.textSize = probe.hasText ? static_cast<float>(clip.textStyle.size) : 0;
    probe.textColor = probe.hasText ? clip.textStyle.color : 0;
    probe.textAlign = probe.hasText ? static_cast<int>(clip.textStyle.align) : 0;
    probe.textBold = probe.hasText && clip.textStyle.bold;
    probe.res = static_cast<float>(res);

    if (const auto it = index_.find(probe); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastUsed = frame_;
        return it->second->sprite != nullptr ? &*it->second : nullptr;
    }

    Entry e;
    e.key = probe;
    e.res = res;
    e.lastUsed = frame_;
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = rasterise(clip, res, w, h);
    if (!pixels.empty()) {
        e.sprite = upload(pixels, w, h);
        e.w = w;
        e.h = h;
        e.localW = w / res;
        e.localH = h / res;
        if (e.sprite != nullptr) e.spriteBytes = pixels.size() * 4;
        bytes_ += e.spriteBytes;
    }
    // A clip that fails to paint is remembered too, so it is not tried again every frame.
    lru_.push_front(std::move(e));
    index_.emplace(lru_.front().key, lru_.begin());
    return lru_.front().sprite != nullptr ? &lru_.front() : nullptr;
}

std::vector<std::uint32_t> Renderer::rasterise(const Clip& clip, double res, int& w, int& h) {
    w = std::max(1, static_cast<int>(std::ceil(clip.boundsW * res - 1e-6)));
    h = std::max(1, static_cast<int>(std::ceil(clip.boundsH * res - 1e-6)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, res, res);
    cairo_translate(cr, -clip.boundsX, -clip.boundsY);
    const paint::Painter* painter = clip.art.empty() ? nullptr : paint::findPainter(clip.art);
    bool ok = true;
    try {
        const paint::PaintContext ctx{cr, clip, clip.currentFrame(), palette_};
        if (painter != nullptr) {
            (*painter)(ctx);
        } else {
            paint::paintText(ctx);
        }
    } catch (const std::exception& ex) {
        std::cerr << "kelvorn: the painter of '" << clip.art << "' failed: " << ex.what() << "\n";
        ok = false;
    }
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "kelvorn: cairo failed painting '" << clip.art
                  << "': " << cairo_status_to_string(cairo_status(cr)) << "\n";
        ok = false;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels;
    if (ok) {
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                        data + static_cast<std::ptrdiff_t>(y) * stride,
                        static_cast<std::size_t>(w) * 4);
        }
    }
    cairo_surface_destroy(surface);
    ++stats_.rasterised;
    return pixels;
}

SDL_Texture* Renderer::upload(const std::vector<std::uint32_t>& pixels, int w, int h) {
    // cairo keeps colours premultiplied by alpha; SDL's blending wants them straight.
    std::vector<std::uint32_t> straight(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t a = p >> 24;
        if (a == 0) {
            straight[i] = 0;
        } else if (a == 255) {
            straight[i] = p;
        } else {
            auto un = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            straight[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) |
                          un(p & 0xFF);
        }
    }
    SDL_Texture* tex =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex == nullptr) {
        std::cerr << "kelvorn: cannot create a texture of " << w << "x" << h << ": "
                  << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, straight.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

void Renderer::makeHalo(Entry& e, const Clip& clip, int radius) {
    if (e.halo != nullptr) {
        SDL_DestroyTexture(e.halo);
        e.halo = nullptr;
        bytes_ -= e.haloBytes;
        e.haloBytes = 0;
    }
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = rasterise(clip, e.res, w, h);
    if (pixels.empty() || w != e.w || h != e.h) return;
    const int pad = static_cast<int>(std::ceil(HaloPadding * e.res));
    const int hw = w + 2 * pad, hh = h + 2 * pad;
    std::vector<std::uint16_t> plane(static_cast<std::size_t>(hw) * static_cast<std::size_t>(hh),
                                     0);
    std::vector<std::uint16_t> tmp(plane.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            plane[static_cast<std::size_t>(y + pad) * hw + static_cast<std::size_t>(x + pad)] =
                static_cast<std::uint16_t>(pixels[static_cast<std::size_t>(y) * w + x] >> 24);
        }
    }
    const int r = std::min(radius, pad / HaloPasses);
    for (int pass = 0; pass < HaloPasses; ++pass) {
        boxBlur(plane, tmp, hw, hh, r, true);
        boxBlur(plane, tmp, hw, hh, r, false);
    }
    std::vector<std::uint32_t> halo(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const std::uint32_t a = std::min<std::uint32_t>(255, plane[i] * 2u);
        halo[i] = (a << 24) | 0xFFFFFFu;
    }
    e.halo = upload(halo, hw, hh);
    e.haloRadius = radius;
    if (e.halo != nullptr) e.haloBytes = halo.size() * 4;
    bytes_ += e.haloBytes;
}

void Renderer::makeSilhouette(Entry& e, const Clip& clip) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = rasterise(clip, e.res, w, h);
    if (pixels.empty() || w != e.w || h != e.h) return;
    for (std::uint32_t& p : pixels) p = (p & 0xFF000000u) | 0xFFFFFFu;
    e.silhouette = upload(pixels, w, h);
    if (e.silhouette != nullptr) e.silhouetteBytes = pixels.size() * 4;
    bytes_ += e.silhouetteBytes;
}

void Renderer::evict() {
    // The least recently drawn go first; nothing drawn in this frame goes.
    while (bytes_ > budget_ && !lru_.empty() && lru_.back().lastUsed != frame_) {
        Entry& e = lru_.back();
        index_.erase(e.key);
        release(e);
        lru_.pop_back();
    }
    // Entries that never painted hold no memory but still count: keep their number bounded too.
    while (lru_.size() > 20000 && lru_.back().lastUsed != frame_) {
        index_.erase(lru_.back().key);
        release(lru_.back());
        lru_.pop_back();
    }
}

}  // namespace kelvorn
