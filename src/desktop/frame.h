// A frame as a list of picture copies, bottom first, and how it reaches the screen: all of it,
// batched into one geometry call per run of copies from one texture (or, on SDL's software
// renderer, which turns geometry into one blit per rectangle anyway, one copy call each); or,
// where the target keeps its pixels between frames, only the areas where it differs from the
// frame before.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "desktop/geometry.h"
#include "desktop/pixels.h"
#include "desktop/texture_store.h"

namespace kelvorn {

// One copy of a picture onto the stage.
struct PictureCopy {
    Picture picture;
    // Where the picture's corners land on the stage: top left, top right, bottom right, bottom
    // left (exact for any transform).
    std::array<SDL_FPoint, 4> corners{};
    // The same copy as a rectangle turned about a point, as the software renderer takes it.
    draw::SpriteQuad quad;
    SDL_Color color{255, 255, 255, 255};  // multiplies the picture (white: as painted)
    bool upright = true;                  // neither turned nor mirrored

    // Two copies show the same pixels.
    bool sameAs(const PictureCopy& o) const;
};

struct Frame {
    std::uint32_t background = 0;  // 0xRRGGBB behind everything on the stage
    std::vector<PictureCopy> copies;
    void clear() { copies.clear(); }
};

// Where `after` differs from `before`, as at most `maxBoxes` boxes of whole stage pixels (one
// box of the whole stage when the change covers more than half of it, none for the same frame).
std::vector<pix::Box> changedAreas(const Frame& before, const Frame& after, std::size_t maxBoxes);

// The box of stage pixels a copy may touch.
pix::Box reach(const PictureCopy& copy);

class FrameDrawer {
public:
    // `software`: the renderer is SDL's software one.
    FrameDrawer(SDL_Renderer* sdl, bool software) : sdl_(sdl), software_(software) {}

    // Clears the target and draws the whole frame.
    void drawAll(const Frame& frame);
    // Draws the frame only inside the boxes, over what the target shows (it must show the frame
    // before, and keep its pixels between frames).
    void drawWithin(const Frame& frame, const std::vector<pix::Box>& boxes);

    // SDL drawing calls of the last draw (clears and fills included).
    std::uint64_t calls() const { return calls_; }

private:
    void fill(const Frame& frame, const SDL_FRect& area);
    // Draws the copies [first, last) that touch `within` (null: all).
    void drawCopies(const Frame& frame, std::size_t first, std::size_t last,
                    const pix::Box* within);
    void copyOne(const PictureCopy& c);
    void flushBatch();

    SDL_Renderer* sdl_;
    bool software_;
    std::uint64_t calls_ = 0;
    // The batch being gathered: copies from one texture with one blend mode.
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace kelvorn
