/*
 * Turns a clip tree into a flat list of picture copies and hands that list to the drawer, painting
 * with cairo the pictures the cache lacks. A frame begins with compose, which walks the tree
 * parent first, so the order of the list is the order of painting from back to front. For each
 * clip the walk decides whether it forms a group, finds or paints its sprite, and adds copies for
 * halo, picture and tint. The group's parts sit in a shared member that the next clip visited
 * overwrites, so they must be used before descending. The cache is trimmed after drawing, once the
 * listed pictures have been used.
 */
#include "desktop/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <numbers>
#include <string_view>

#include "paint/painter.h"

namespace kelvorn {

namespace {

// The glow's halo lies this far around the picture, in the clip's units.
constexpr double HaloPadding = 16;
// At most this many halo copies stack up for a strong glow.
constexpr int MaxHaloCopies = 3;
// A group (a clip painted as one picture with its parts) is small and has few parts.
constexpr double GroupMaxArea = 64.0 * 64;
constexpr std::size_t GroupMaxParts = 4;
// Frames of one clip a warm-up paints at most: all of a small one (a looping effect), the first
// few dozen of a large one.
constexpr int MaxWarmFrames = 50;
constexpr int MaxWarmFramesSmall = 200;
constexpr double SmallWarmArea = 96.0 * 96;
// Dirty areas of one frame the window gets at most.
constexpr std::size_t MaxChangedAreas = 16;

std::uint8_t clampByte(double v) {
    // Rounds before clamping: half opacity, 127.5, becomes 128.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

bool paintsItself(const Clip& clip) {
    return !clip.art.empty() && paint::hasPainter(clip.art);
}

// A part of a group: a plain painted leaf that rests where its parent put it, unscaled and
// turned, if at all, by a multiple of 45 degrees (a unit's cycle turned to its heading), so that
// a group has few looks; a part that grows or spins is drawn on its own.
bool plainPart(const Clip& c) {
    // Equal current and previous positions mean that blending between ticks cannot move the part,
    // so its place can be baked into the group's picture.
    return c.alpha >= 1 && c.glow.alpha <= 0 && c.tint.amount <= 0 && !c.text &&
           c.children().empty() && c.boundsW > 0 && c.boundsH > 0 && c.x == c.prevX &&
           c.y == c.prevY && c.scaleX == 1 && c.scaleY == 1 && std::fmod(c.rotation, 45) == 0 &&
           paintsItself(c);
}

// The box of a part's bounds in its parent's units.
void partBox(const Clip& c, double& x0, double& y0, double& x1, double& y1) {
    // Widens the box passed in rather than setting it, so callers start from the clip's own
    // bounds. All four corners are needed because a turned part reaches further: a 10 by 10 square
    // turned by 45 degrees is about 14.1 across.
    const draw::Affine m = draw::Affine{}.child(c.x, c.y, c.rotation, c.scaleX, c.scaleY);
    for (const Point corner : {Point{c.boundsX, c.boundsY}, Point{c.boundsX + c.boundsW, c.boundsY},
                               Point{c.boundsX, c.boundsY + c.boundsH},
                               Point{c.boundsX + c.boundsW, c.boundsY + c.boundsH}}) {
        const Point p = m.apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
}

// Runs a painter (or the text painter) for one frame of a clip, in a palette, on a context
// already placed for it.
bool runPainter(cairo_t* cr, const Clip& clip, int frame, Palette palette) {
    const paint::Painter* painter = clip.art.empty() ? nullptr : paint::findPainter(clip.art);
    // An exception from a painter ends here as a false result, so one failing picture does not
    // stop the frame.
    try {
        const paint::PaintContext ctx{cr, clip, frame, palette};
        if (painter != nullptr) {
            (*painter)(ctx);
        } else {
            paint::paintText(ctx);
        }
    } catch (const std::exception& ex) {
        std::cerr << "kelvorn: the painter of '" << clip.art << "' failed: " << ex.what() << "\n";
        return false;
    }
    return true;
}

bool isSoftware(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    // A failed query counts as not software, which leads to whole-frame drawing.
    return SDL_GetRendererInfo(sdl, &info) == 0 && std::string_view(info.name) == "software";
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl),
      cache_(sdl),
      drawer_(sdl, isSoftware(sdl)),
      // SDL's software renderer draws into the window's own memory, which keeps the last frame.
      keepsPixels_(isSoftware(sdl)) {
    paint::registerBuiltinPainters();
}

void Renderer::clearCache() {
    cache_.clear();
    // Copies of the frame shown name pictures that are gone.
    shownValid_ = false;
}

void Renderer::setPalette(Palette palette) {
    // The sprite key holds no palette, so pictures in the old colours would still be found after a
    // change; setting the same palette again keeps the cache.
    if (palette == palette_) return;
    palette_ = palette;
    clearCache();
}

Renderer::Stats Renderer::stats() const {
    // The counters kept here are completed with the cache's figures at the moment of the call.
    Stats s = stats_;
    s.textures = cache_.sprites();
    s.bytes = cache_.heldBytes();
    s.textureBytes = cache_.textureBytes();
    s.pages = cache_.pages();
    return s;
}

void Renderer::draw(const Clip& root, double blend) {
    compose(root, blend);
    drawer_.drawAll(layout_);
    stats_.calls = drawer_.calls();
    // Trimming earlier could drop pictures that the layout still names.
    cache_.trim(frame_);
}

bool Renderer::drawChanges(const Clip& root, double blend, bool whole) {
    compose(root, blend);
    if (whole || !shownValid_ || !keepsPixels_) {
        // The target does not keep its pixels, so any change means a full redraw. One area is
        // enough to ask for, since only whether there is a difference matters.
        if (!whole && shownValid_ && changedAreas(shown_, layout_, 1).empty()) return false;
        drawer_.drawAll(layout_);
    } else {
        const std::vector<pix::Box> areas = changedAreas(shown_, layout_, MaxChangedAreas);
        // Returning before the swap leaves shown_ as the record of what the window shows.
        if (areas.empty()) return false;
        drawer_.drawWithin(layout_, areas);
    }
    stats_.calls = drawer_.calls();
    // The frame just drawn becomes the one to compare with next, and the older one is cleared and
    // refilled by the next compose.
    std::swap(shown_, layout_);
    shownValid_ = true;
    cache_.trim(frame_);
    return true;
}

void Renderer::compose(const Clip& root, double blend) {
    // Counted up before the walk, so that the sprites looked up during it carry this frame's
    // number.
    ++frame_;
    // Device pixels per stage unit: pictures are made finer for a large window. A render target
    // (a screenshot) is drawn at the stage's own size.
    outputScale_ = 1;
    if (SDL_GetRenderTarget(sdl_) == nullptr) {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(sdl_, &sx, &sy);
        // The larger axis decides, so pictures are fine enough for both; the floor keeps the
        // resolution above zero.
        outputScale_ = std::max({static_cast<double>(sx), static_cast<double>(sy), 0.01});
    }
    layout_.clear();
    layout_.background = background_;
    layClip(root, draw::Affine{}, 1.0, nullptr, blend, nullptr);
    stats_.copies = layout_.copies.size();
}

bool Renderer::groupParts(const Clip& clip) {
    // Emptied on every call, so the list is valid only until the next clip is examined.
    parts_.clear();
    const auto& children = clip.children();
    if (children.empty() || children.size() > GroupMaxParts || clip.text) return false;
    // Written as a negated test so that NaN bounds are refused as well. A clip of exactly 64 by 64
    // still qualifies.
    if (!(clip.boundsW > 0 && clip.boundsH > 0) || clip.boundsW * clip.boundsH > GroupMaxArea) {
        return false;
    }
    for (const ClipPtr& child : children) {
        // Hidden children neither join the group nor prevent it, but a single visible child that
        // is not plain does.
        if (!child->visible) continue;
        if (!plainPart(*child)) {
            parts_.clear();
            return false;
        }
        parts_.push_back(child.get());
    }
    return !parts_.empty();
}

void Renderer::layClip(const Clip& clip, const draw::Affine& parent, double parentAlpha,
                       const TintFilter* tint, double blend, const GlowFilter* haloPass) {
    if (!clip.visible) return;
    const double alpha = parentAlpha * std::clamp(clip.alpha, 0.0, 1.0);
    // At this opacity the alpha byte rounds to 0 (255 / 512 is about 0.498). Children can only be
    // fainter, so the whole branch is skipped.
    if (alpha <= 1.0 / 512) return;
    const Point at = draw::drawPosition(clip, blend);
    const draw::Affine m = parent.child(at.x, at.y, clip.rotation, clip.scaleX, clip.scaleY);
    // Must be asked before any recursion: the halo and sprite steps below read the parts it leaves
    // in parts_.
    const bool group = groupParts(clip);

    // A glow lies behind everything in the glowing clip: its halos are all laid first, so the
    // halo of a part never covers another part of the same clip.
    if (haloPass != nullptr) {
        layHalo(clip, m, alpha, *haloPass, group);
        // The halo of a group was made from the joint picture, so halos for its children would lay
        // them twice.
        if (group) return;
        for (const ClipPtr& child : clip.children()) {
            layClip(*child, m, alpha, nullptr, blend, haloPass);
        }
        return;
    }
    // The halo pass above ignores glows set on descendants; those are laid when the normal walk
    // reaches them.
    if (clip.glow.alpha > 0) {
        layHalo(clip, m, alpha, clip.glow, group);
        if (!group) {
            for (const ClipPtr& child : clip.children()) {
                layClip(*child, m, alpha, nullptr, blend, &clip.glow);
            }
        }
    }
    // A tint colours everything in the tinted clip.
    if (clip.tint.amount > 0) tint = &clip.tint;
    // The clip's own picture goes in before its children, so they lie over it.
    laySprite(clip, m, alpha, tint, group);
    if (group) return;
    for (const ClipPtr& child : clip.children()) layClip(*child, m, alpha, tint, blend, nullptr);
}

Sprite* Renderer::prepare(const Clip& clip, const draw::Affine& m, double pad, bool group) {
    if (clip.boundsW <= 0 || clip.boundsH <= 0) return nullptr;
    if (!group && !paintsItself(clip) && !clip.text) return nullptr;

    double bx0 = clip.boundsX, by0 = clip.boundsY;
    double bx1 = clip.boundsX + clip.boundsW, by1 = clip.boundsY + clip.boundsH;
    if (group) {
        // Parts may stick out of the clip's bounds, and the picture has to hold them whole.
        for (const Clip* part : parts_) partBox(*part, bx0, by0, bx1, by1);
    }
    // Nothing to make or copy for a clip wholly off the stage.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Point corner : {Point{bx0 - pad, by0 - pad}, Point{bx1 + pad, by0 - pad},
                               Point{bx0 - pad, by1 + pad}, Point{bx1 + pad, by1 + pad}}) {
        const Point p = m.apply(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Tests the upright box around the transformed corners, so a turned clip just outside the
    // stage may still pass. The padding lets a glow show when its clip is off the edge.
    if (!(maxX > 0 && maxY > 0 && minX < Stage::Width && minY < Stage::Height)) return nullptr;

    // The padding is left out of the size, so halo and sprite ask for the same resolution and
    // share one cached picture.
    const double res =
        draw::resolutionFor(draw::magnification(m) * outputScale_, bx1 - bx0, by1 - by0);
    Sprite* s = spriteFor(clip, clip.currentFrame(), res, group);
    // A sprite can be in the cache without a picture, for instance after a failed paint; callers
    // then lay nothing.
    return s != nullptr && s->picture ? s : nullptr;
}

Sprite* Renderer::spriteFor(const Clip& clip, int frame, double res, bool group) {
    // Everything that changes the painted pixels must go into this key, or a stale picture would
    // be reused. Position, opacity, glow and tint stay out because they are applied when copying,
    // so clips that differ only in those share a picture.
    SpriteKey& probe = probe_;
    probe.art.assign(clip.art);
    probe.frame = frame;
    probe.bx = static_cast<float>(clip.boundsX);
    probe.by = static_cast<float>(clip.boundsY);
    probe.bw = static_cast<float>(clip.boundsW);
    probe.bh = static_cast<float>(clip.boundsH);
    // Kept apart from the string, so an empty text differs from no text. Without text the style
    // fields are zeroed, and leftover style values do not split the cache.
    probe.hasText = clip.text.has_value();
    probe.text.assign(clip.text ? *clip.text : std::string_view{});
    probe.textSize = probe.hasText ? static_cast<float>(clip.textStyle.size) : 0;
    probe.textColor = probe.hasText ? clip.textStyle.color : 0;
    probe.textAlign = probe.hasText ? static_cast<int>(clip.textStyle.align) : 0;
    probe.textBold = probe.hasText && clip.textStyle.bold;
    probe.res = static_cast<float>(res);
    const std::size_t partCount = group ? parts_.size() : 0;
    probe.parts.resize(partCount);
    for (std::size_t i = 0; i < partCount; ++i) {
        const Clip& c = *parts_[i];
        SpriteKey::Part& p = probe.parts[i];
        p.art.assign(c.art);
        // The frame of each part belongs to the key, so every step of an animated part gives the
        // group a picture of its own.
        p.frame = c.currentFrame();
        p.x = static_cast<float>(c.x);
        p.y = static_cast<float>(c.y);
        p.scaleX = static_cast<float>(c.scaleX);
        p.scaleY = static_cast<float>(c.scaleY);
        p.rotation = static_cast<float>(c.rotation);
        p.bx = static_cast<float>(c.boundsX);
        p.by = static_cast<float>(c.boundsY);
        p.bw = static_cast<float>(c.boundsW);
        p.bh = static_cast<float>(c.boundsH);
    }

    if (Sprite* s = cache_.find(probe, frame_)) return s;
    double originX = 0, originY = 0;
    // Reached only when the lookup misses. The result is inserted even if painting failed and the
    // image is empty.
    pix::Image img = paint(clip, frame, res, group, originX, originY);
    const bool text = clip.text.has_value();
    ++stats_.rasterised;
    if (text) ++stats_.rasterisedText;
    if (onPaint_) onPaint_(clip, frame);
    return &cache_.insert(probe, std::move(img), res, originX, originY, text, frame_);
}

pix::Image Renderer::paint(const Clip& clip, int frame, double res, bool group, double& originX,
                           double& originY) {
    double x0 = clip.boundsX, y0 = clip.boundsY;
    double x1 = clip.boundsX + clip.boundsW, y1 = clip.boundsY + clip.boundsH;
    if (group) {
        for (const Clip* part : parts_) partBox(*part, x0, y0, x1, y1);
    }
    // The painting may be done finer than asked and averaged down at the end, which smooths edges.
    const int fine = draw::supersamplingFor(res, x1 - x0, y1 - y0);
    const double scale = res * fine;
    // Whole pixels at `res`, so the halved picture covers exactly what its pixels say.
    const int w = std::max(1, static_cast<int>(std::ceil((x1 - x0) * res - 1e-6))) * fine;
    const int h = std::max(1, static_cast<int>(std::ceil((y1 - y0) * res - 1e-6))) * fine;
    originX = x0;
    originY = y0;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    // Scale first, then shift, so the shift is in the clip's units and the box's corner lands on
    // pixel 0, 0.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -x0, -y0);
    bool ok = true;
    // The clip paints beneath its parts. A group whose clip has no painter of its own consists of
    // the parts alone.
    if (paintsItself(clip) || (!group && clip.text)) ok = runPainter(cr, clip, frame, palette_);
    if (group) {
        for (const Clip* part : parts_) {
            cairo_save(cr);
            // The unblended position is right here, because a part qualifies only while its
            // current and previous positions agree.
            cairo_translate(cr, part->x, part->y);
            if (part->rotation != 0) cairo_rotate(cr, part->rotation * std::numbers::pi / 180);
            if (part->scaleX != 0 && part->scaleY != 0) {
                cairo_scale(cr, part->scaleX, part->scaleY);
                // The painter is called before ok is tested, so later parts are still painted
                // after a failure, though one failure discards the whole picture.
                ok = runPainter(cr, *part, part->currentFrame(), palette_) && ok;
            }
            cairo_restore(cr);
        }
    }
    // A cairo context keeps its first error and ignores later drawing, so one check after all
    // painting is enough.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "kelvorn: cairo failed painting '" << clip.art
                  << "': " << cairo_status_to_string(cairo_status(cr)) << "\n";
        ok = false;
    }
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface);
    pix::Image img;
    if (ok) {
        img.w = w;
        img.h = h;
        img.px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Copied row by row because cairo's rows may be padded beyond w * 4 bytes, while an Image
        // has no gaps.
        for (int y = 0; y < h; ++y) {
            std::memcpy(&img.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                        data + static_cast<std::ptrdiff_t>(y) * stride,
                        static_cast<std::size_t>(w) * 4);
        }
    }
    cairo_surface_destroy(surface);
    // The pixels are still premultiplied here, as halving needs. After a failure the image is
    // empty and stays so.
    return fine == 2 ? pix::halve(img) : img;
}

void Renderer::layCopy(const Picture& picture, const draw::Affine& m, double x, double y, double w,
                       double h, std::uint32_t rgb, double alpha) {
    const auto quad = draw::placeRect(m, x, y, w, h);
    if (!quad) return;
    PictureCopy c;
    c.picture = picture;
    c.quad = *quad;
    // The corners run around the rectangle from the top left, not row by row.
    const Point corners[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x + w, y + h}),
                              m.apply({x, y + h})};
    for (int i = 0; i < 4; ++i) {
        c.corners[static_cast<std::size_t>(i)] =
            SDL_FPoint{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
    }
    // The colour multiplies the picture: white leaves a sprite as painted, while a white halo or
    // silhouette takes on the given colour.
    c.color =
        SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                  static_cast<Uint8>(rgb & 0xFF), clampByte(alpha * 255)};
    c.upright = std::abs(quad->angle) < 1e-6 && !quad->flipY;
    layout_.copies.push_back(c);
}

void Renderer::layHalo(const Clip& clip, const draw::Affine& m, double alpha,
                       const GlowFilter& glow, bool group) {
    Sprite* s = prepare(clip, m, HaloPadding, group);
    if (s == nullptr) return;
    const double blur = std::max(glow.blurX, glow.blurY);
    // In the clip's units: a blur of 10 gives 4, no blur also gives 4, and the limit of 5 keeps
    // three passes (15) within the padding of 16.
    const double radiusLocal = std::clamp(blur > 0 ? blur / 2.5 : 4.0, 1.0, 5.0);
    const int radius = std::max(1, static_cast<int>(std::lround(radiusLocal * s->res)));
    const int pad = static_cast<int>(std::ceil(HaloPadding * s->res));
    const Picture& halo = cache_.halo(*s, radius, pad);
    if (!halo) return;
    // Taken back from the rounded pixel count so that the halo's pixels line up with the sprite's:
    // at res 1.3 the pad is 21 pixels, or about 16.15 units rather than 16.
    const double p = pad / s->res;
    // A strong glow stacks its halo up to a few times.
    double strength = alpha * std::clamp(glow.alpha, 0.0, 1.0) * std::max(glow.strength, 0.0);
    // A total strength of 2.5 lays copies at 1, 1 and 0.5. Anything beyond the third copy is
    // dropped, as is a remainder too faint to matter.
    for (int i = 0; i < MaxHaloCopies && strength > 1.0 / 255; ++i) {
        layCopy(halo, m, s->localX - p, s->localY - p, s->localW + 2 * p, s->localH + 2 * p,
                glow.color, std::min(strength, 1.0));
        strength -= 1;
    }
}

void Renderer::laySprite(const Clip& clip, const draw::Affine& m, double alpha,
                         const TintFilter* tint, bool group) {
    Sprite* s = prepare(clip, m, 0, group);
    if (s == nullptr) return;
    layCopy(s->picture, m, s->localX, s->localY, s->localW, s->localH, 0xFFFFFF, alpha);
    if (tint == nullptr || tint->amount <= 0) return;
    const Picture& shape = cache_.silhouette(*s);
    if (!shape) return;
    // The silhouette covers the sprite in proportion to the amount, fading with the clip: opacity
    // 0.5 and amount 0.5 give 0.25. An amount of 1 or more hides an opaque sprite's own colours.
    layCopy(shape, m, s->localX, s->localY, s->localW, s->localH, tint->color,
            alpha * std::min(tint->amount, 1.0));
}

int Renderer::warmFrames(const Clip& root) {
    int most = 1;
    if (root.boundsW > 0 && root.boundsH > 0) {
        const int cap =
            root.boundsW * root.boundsH <= SmallWarmArea ? MaxWarmFramesSmall : MaxWarmFrames;
        // A clip without bounds is not painted itself, so its length does not count, but its
        // children are still searched.
        most = std::min(root.totalFrames(), cap);
    }
    for (const ClipPtr& child : root.children()) most = std::max(most, warmFrames(*child));
    return most;
}

void Renderer::prewarm(const Clip& root, int frame, bool keep) {
    // Positions are left out as 0, 0 here and below, since only turning and scaling affect the
    // resolution.
    prewarmClip(root, draw::Affine{}.child(0, 0, root.rotation, root.scaleX, root.scaleY), frame,
                keep);
}

void Renderer::prewarmClip(const Clip& clip, const draw::Affine& m, int frame, bool keep) {
    const bool group = groupParts(clip);
    if (clip.boundsW > 0 && clip.boundsH > 0 && (group || paintsItself(clip) || clip.text)) {
        double x0 = clip.boundsX, y0 = clip.boundsY;
        double x1 = clip.boundsX + clip.boundsW, y1 = clip.boundsY + clip.boundsH;
        if (group) {
            for (const Clip* part : parts_) partBox(*part, x0, y0, x1, y1);
        }
        // Must match the calculation in prepare, or the key would differ and drawing would paint
        // again. outputScale_ is the value the last compose left, or 1 before the first.
        const double res =
            draw::resolutionFor(draw::magnification(m) * outputScale_, x1 - x0, y1 - y0);
        Sprite* now = spriteFor(clip, clip.currentFrame(), res, group);
        if (now != nullptr && keep) now->kept = true;
        const int cap =
            clip.boundsW * clip.boundsH <= SmallWarmArea ? MaxWarmFramesSmall : MaxWarmFrames;
        // A group is warmed only as it stands now. Frame 0 asks for nothing extra, and clips
        // shorter than the frame are passed over, so a caller can count up to warmFrames for the
        // whole tree.
        if (!group && frame > 0 && frame <= std::min(clip.totalFrames(), cap)) {
            Sprite* other = spriteFor(clip, frame, res, false);
            if (other != nullptr && keep) other->kept = true;
        }
    }
    // The children's pictures are already part of the group's, so none are made for them
    // separately.
    if (group) return;
    for (const ClipPtr& child : clip.children()) {
        prewarmClip(*child, m.child(0, 0, child->rotation, child->scaleX, child->scaleY), frame,
                    keep);
    }
}

}  // namespace kelvorn
