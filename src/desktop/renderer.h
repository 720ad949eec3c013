// Draws the display tree with SDL. Each clip whose art has a painter (and each text field) is
// painted once with cairo into a picture kept in the sprite cache; a small clip whose only
// children are plain painted parts resting on it (a unit and its walking cycle) is painted as one
// picture with them. A frame is laid out as a list of picture copies, turned, scaled and faded
// as the tree says, and drawn from a few textures in a few calls; glow is a blurred halo behind
// a picture, tint a silhouette over it. A window whose target keeps its pixels gets only the
// areas that changed since the frame it shows, and nothing when nothing did.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "desktop/frame.h"
#include "desktop/geometry.h"
#include "desktop/sprite_cache.h"
#include "platform/display.h"
#include "rules/owner_colours.h"

namespace kelvorn {

class Renderer {
public:
    // Registers the painters on first use. The SDL renderer must outlive this object.
    explicit Renderer(SDL_Renderer* sdl);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target and draws the tree under `root` (the stage) onto the 800 × 600 stage
    // area. `blend` is the part of a tick that has passed since the last one: clips are drawn
    // that far between where they were and where they are (1: exactly where the rules left them).
    void draw(const Clip& root, double blend);

    // For the window: lays out the frame of the tree as `draw` would and draws onto the window
    // only what differs from the frame it shows (`whole`: all of it, as after the window was
    // uncovered or resized). False when the frame is the one shown: nothing was drawn, and
    // nothing needs presenting.
    bool drawChanges(const Clip& root, double blend, bool whole);

    // The ground behind everything (0xRRGGBB).
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // The owners' colours to paint in; a change drops every picture made in the old ones.
    void setPalette(Palette palette);
    Palette palette() const { return palette_; }
    // The most picture memory the cache keeps between frames, in bytes.
    void setCacheBudget(std::size_t bytes) { cache_.setBudget(bytes); }
    void clearCache();
    // Paints the pictures of `root` and every clip below it (shown or hidden) as they would be
    // drawn unscaled, so the frames that show them paint nothing new: at their current frames,
    // and with `frame` above 0 at that frame too, for every clip that has it. (Painters are pure
    // functions of the frame: no playhead moves, no frame script runs.)
    // `keep`: they are what every battle needs, and the cache lets them go only when nothing
    // else can.
    void prewarm(const Clip& root, int frame = 0, bool keep = false);
    // The frames a warm-up of `root` goes through, frame by frame: those of its longest clip, up
    // to a cap (a small clip's loop is taken whole, a large clip's first few dozen frames).
    static int warmFrames(const Clip& root);

    struct Stats {
        std::size_t textures = 0;          // cached pictures (with their halos and silhouettes)
        std::size_t bytes = 0;             // what they hold against the budget
        std::size_t textureBytes = 0;      // texture memory, atlas pages whole
        std::size_t pages = 0;             // atlas pages
        std::uint64_t rasterised = 0;      // cairo paints since start
        std::uint64_t rasterisedText = 0;  // of those, text fields
        std::uint64_t copies = 0;          // picture copies in the last frame laid out
        std::uint64_t calls = 0;           // SDL drawing calls of the last frame drawn
    };
    Stats stats() const;
    // Called with every clip (and frame) painted from now on; for tests and tools.
    void onPaint(std::function<void(const Clip&, int frame)> observer) {
        onPaint_ = std::move(observer);
    }

private:
    // Lays out the frame of the tree under `root` into frame_.
    void compose(const Clip& root, double blend);
    // Lays out a clip and everything in it; `tint` comes from a tinted ancestor. With `haloPass`
    // only the halos of that glow are laid out, for the clip and everything in it.
    void layClip(const Clip& clip, const draw::Affine& parent, double parentAlpha,
                 const TintFilter* tint, double blend, const GlowFilter* haloPass);
    // The parts drawn as one picture with `clip`, or false when it is not such a group.
    bool groupParts(const Clip& clip);
    // The clip's sprite when it draws anything on the stage (with `pad` units around it);
    // `group`: with the parts groupParts found.
    Sprite* prepare(const Clip& clip, const draw::Affine& m, double pad, bool group);
    Sprite* spriteFor(const Clip& clip, int frame, double res, bool group);
    void layHalo(const Clip& clip, const draw::Affine& m, double alpha, const GlowFilter& glow,
                 bool group);
    void laySprite(const Clip& clip, const draw::Affine& m, double alpha, const TintFilter* tint,
                   bool group);
    void layCopy(const Picture& picture, const draw::Affine& m, double x, double y, double w,
                 double h, std::uint32_t rgb, double alpha);
    // Paints a frame of the clip (and the group's parts as they are) at `res`; the picture's
    // top-left corner in the clip's units goes to `originX`, `originY`.
    pix::Image paint(const Clip& clip, int frame, double res, bool group, double& originX,
                     double& originY);
    void prewarmClip(const Clip& clip, const draw::Affine& m, int frame, bool keep);

    SDL_Renderer* sdl_;
    SpriteCache cache_;
    FrameDrawer drawer_;
    bool keepsPixels_ = false;  // the window keeps its pixels between frames
    std::uint32_t background_ = 0x1E3A1E;
    Palette palette_ = Palette::Standard;
    double outputScale_ = 1;
    std::uint64_t frame_ = 0;
    Frame layout_;  // the frame laid out last
    Frame shown_;   // the frame the window shows
    bool shownValid_ = false;
    // The lookup key is built here, and the group's parts gathered; their strings and lists keep
    // their capacity, so looking up a picture the cache holds allocates nothing.
    SpriteKey probe_;
    std::vector<const Clip*> parts_;
    Stats stats_;
    std::function<void(const Clip&, int)> onPaint_;
};

}  // namespace kelvorn
