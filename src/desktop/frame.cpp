/*
 * Works out which parts of the stage a new frame changes, and turns a frame's copies into SDL
 * calls. Comparing two frames yields boxes that do not overlap; a partial draw repaints the stack
 * of copies clipped to each box, a full draw paints the whole stage. Both go bottom first through
 * one routine, which either copies at once or gathers quads into a batch. The batch is sent when
 * the texture or blend mode changes, and at the end of each box or full draw.
 */
#include "desktop/frame.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/display.h"

namespace kelvorn {

namespace {

constexpr int StageW = static_cast<int>(Stage::Width);
constexpr int StageH = static_cast<int>(Stage::Height);
// Room around a copy's corners for the renderer's rounding and a turned copy's edge.
constexpr int ReachMargin = 2;
// A change over more than this part of the stage redraws it all.
constexpr double WholeStageShare = 0.5;

// Edges that only touch do not count: boxes from 0 to 10 and from 10 to 20 share no pixel.
bool intersects(const pix::Box& a, const pix::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

pix::Box unite(const pix::Box& a, const pix::Box& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const pix::Box& b) {
    return static_cast<long long>(b.w) * b.h;
}

// Adds a box to the list, merged into one it overlaps, or, when the list is full, into the one
// it grows least.
void addBox(std::vector<pix::Box>& boxes, pix::Box box, std::size_t maxBoxes) {
    if (box.w <= 0 || box.h <= 0) return;
    // The united box can overlap a box that the first one missed, so the search starts over until
    // nothing overlaps. This keeps the list free of overlaps, and changedAreas can add up the
    // areas without counting a pixel twice.
    for (;;) {
        auto hit = std::find_if(boxes.begin(), boxes.end(),
                                [&](const pix::Box& b) { return intersects(b, box); });
        if (hit == boxes.end()) break;
        box = unite(*hit, box);
        boxes.erase(hit);
    }
    if (boxes.size() < maxBoxes) {
        boxes.push_back(box);
        return;
    }
    auto best = boxes.begin();
    long long bestGrowth = -1;
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        // Nothing overlaps here, so this counts the pixels of the union that neither box had and
        // is at least 0; -1 can mean no candidate yet. Two 10 by 10 boxes in a row, 10 apart, give
        // 300 - 100 - 100 = 100.
        const long long growth = area(unite(*it, box)) - area(*it) - area(box);
        if (bestGrowth < 0 || growth < bestGrowth) {
            bestGrowth = growth;
            best = it;
        }
    }
    const pix::Box merged = unite(*best, box);
    boxes.erase(best);
    // The erase left room for one more, so this pass ends in the push; it is needed because the
    // merged box may overlap others.
    addBox(boxes, merged, maxBoxes);
}

bool coversStage(const PictureCopy& c) {
    return c.picture.page < 0 && c.picture.opaque && c.color.a == 255 && c.upright &&
           c.quad.x <= 0 && c.quad.y <= 0 && c.quad.x + c.quad.w >= StageW &&
           c.quad.y + c.quad.h >= StageH;
}

SDL_BlendMode blendFor(const PictureCopy& c) {
    // A picture of its own with no transparent pixel, copied fully opaque, needs no blending.
    return c.picture.page < 0 && c.picture.opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                      : SDL_BLENDMODE_BLEND;
}

}  // namespace

// The id stands for the pixels: a picture repainted under the same id would pass as unchanged.
// Corners are compared exactly, so the smallest move counts as a change.
bool PictureCopy::sameAs(const PictureCopy& o) const {
    if (picture.id != o.picture.id) return false;
    if (color.r != o.color.r || color.g != o.color.g || color.b != o.color.b ||
        color.a != o.color.a) {
        return false;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].x != o.corners[i].x || corners[i].y != o.corners[i].y) return false;
    }
    return true;
}

pix::Box reach(const PictureCopy& c) {
    float minX = c.corners[0].x, maxX = minX, minY = c.corners[0].y, maxY = minY;
    for (const SDL_FPoint& p : c.corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - ReachMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - ReachMargin);
    const int x1 = std::min(StageW, static_cast<int>(std::ceil(maxX)) + ReachMargin);
    const int y1 = std::min(StageH, static_cast<int>(std::ceil(maxY)) + ReachMargin);
    // For a copy wholly off the stage the limits cross, and addBox drops the empty box.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Skips the equal copies at the bottom and the top of both lists and takes all between them as
// changed. Going from A, C to A, B, C leaves only B to redraw.
std::vector<pix::Box> changedAreas(const Frame& before, const Frame& after, std::size_t maxBoxes) {
    const pix::Box whole{0, 0, StageW, StageH};
    if (before.background != after.background) return {whole};
    const auto& a = before.copies;
    const auto& b = after.copies;
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t head = 0;
    while (head < shorter && a[head].sameAs(b[head])) ++head;
    if (head == a.size() && head == b.size()) return {};
    // The bound keeps a copy from being matched from both ends: going from A, A to A, the head
    // takes one copy, the tail stays 0 and the other A's place is redrawn.
    std::size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail].sameAs(b[b.size() - 1 - tail])) ++tail;

    std::vector<pix::Box> boxes;
    // The old places are repainted to remove what stood there, the new ones to show what has come.
    for (std::size_t i = head; i < a.size() - tail; ++i) addBox(boxes, reach(a[i]), maxBoxes);
    for (std::size_t i = head; i < b.size() - tail; ++i) addBox(boxes, reach(b[i]), maxBoxes);
    long long total = 0;
    for (const pix::Box& box : boxes) total += area(box);
    if (static_cast<double>(total) > WholeStageShare * StageW * StageH) return {whole};
    return boxes;
}

void FrameDrawer::drawAll(const Frame& frame) {
    calls_ = 0;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0xFF);
    SDL_RenderClear(sdl_);
    ++calls_;
    fill(frame, SDL_FRect{0, 0, static_cast<float>(StageW), static_cast<float>(StageH)});
    drawCopies(frame, 0, frame.copies.size(), nullptr);
    flushBatch();
}

void FrameDrawer::drawWithin(const Frame& frame, const std::vector<pix::Box>& boxes) {
    calls_ = 0;
    for (const pix::Box& box : boxes) {
        const SDL_Rect clip{box.x, box.y, box.w, box.h};
        SDL_RenderSetClipRect(sdl_, &clip);
        fill(frame, SDL_FRect{static_cast<float>(box.x), static_cast<float>(box.y),
                              static_cast<float>(box.w), static_cast<float>(box.h)});
        // Unchanged copies touching the box are drawn again too, because the layers under and over
        // a changed one must be rebuilt in order.
        drawCopies(frame, 0, frame.copies.size(), &box);
        // The gathered quads must go out while this box's clip is set, or the next box's clip
        // would cut them.
        flushBatch();
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void FrameDrawer::fill(const Frame& frame, const SDL_FRect& area) {
    // A ground that covers the whole stage hides the fill.
    if (!frame.copies.empty() && coversStage(frame.copies.front())) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, static_cast<Uint8>((frame.background >> 16) & 0xFF),
                           static_cast<Uint8>((frame.background >> 8) & 0xFF),
                           static_cast<Uint8>(frame.background & 0xFF), 0xFF);
    SDL_RenderFillRectF(sdl_, &area);
    ++calls_;
}

void FrameDrawer::drawCopies(const Frame& frame, std::size_t first, std::size_t last,
                             const pix::Box* within) {
    for (std::size_t i = first; i < last; ++i) {
        const PictureCopy& c = frame.copies[i];
        if (within != nullptr && !intersects(reach(c), *within)) continue;
        copyOne(c);
    }
}

void FrameDrawer::copyOne(const PictureCopy& c) {
    SDL_Texture* tex = c.picture.texture;
    const SDL_BlendMode blend = blendFor(c);
    if (software_) {
        // These settings belong to the texture and last until set again, so a copy that left one
        // out would inherit it from the copy before.
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(tex, c.color.a);
        const SDL_Rect src{c.picture.box.x, c.picture.box.y, c.picture.box.w, c.picture.box.h};
        const SDL_FRect dst{static_cast<float>(c.quad.x), static_cast<float>(c.quad.y),
                            static_cast<float>(c.quad.w), static_cast<float>(c.quad.h)};
        if (c.upright) {
            SDL_RenderCopyF(sdl_, tex, &src, &dst);
        } else {
            const SDL_FPoint centre{static_cast<float>(c.quad.centreX),
                                    static_cast<float>(c.quad.centreY)};
            SDL_RenderCopyExF(sdl_, tex, &src, &dst, c.quad.angle, &centre,
                              c.quad.flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        ++calls_;
        return;
    }
    if (tex != batchTexture_ || blend != batchBlend_) {
        flushBatch();
        batchTexture_ = tex;
        batchBlend_ = blend;
    }
    // A side of 0 marks a picture with its own texture, whose size is taken from the box. Geometry
    // wants fractions of the texture, so such a picture with its box at 0, 0 runs from 0 to 1.
    const float side = c.picture.page >= 0 ? static_cast<float>(TextureStore::PageSide) : 0;
    const float tw = side > 0 ? side : static_cast<float>(c.picture.box.w);
    const float th = side > 0 ? side : static_cast<float>(c.picture.box.h);
    const float u0 = static_cast<float>(c.picture.box.x) / tw;
    const float v0 = static_cast<float>(c.picture.box.y) / th;
    const float u1 = static_cast<float>(c.picture.box.x + c.picture.box.w) / tw;
    const float v1 = static_cast<float>(c.picture.box.y + c.picture.box.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) vertices_.push_back(SDL_Vertex{c.corners[k], c.color, uv[k]});
    // Two triangles share the diagonal from corner 0 to corner 2. The third quad of a batch has
    // base 8 and adds 8, 9, 10 and 8, 10, 11.
    for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void FrameDrawer::flushBatch() {
    if (vertices_.empty()) return;
    // Tint and alpha travel in the vertices, but the blend mode is the texture's, so one batch can
    // hold only one.
    SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    if (SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        // A renderer without geometry: copy by copy from now on.
        std::cerr << "kelvorn: drawing geometry failed (" << SDL_GetError()
                  << "); copying sprites one by one\n";
        software_ = true;
    }
    ++calls_;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

}  // namespace kelvorn
