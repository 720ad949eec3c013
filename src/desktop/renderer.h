// Draws the display tree with SDL. Each clip whose art has a painter (and each text field) is
// rasterised once with cairo into a texture, kept in a cache of bounded size, and copied to the
// screen turned, scaled and faded as the tree says; glow is a blurred halo behind the texture,
// tint a silhouette over it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/owner_colours.h"
#include "desktop/geometry.h"
#include "platform/display.h"

namespace kelvorn {

class Renderer {
public:
    // Registers the painters on first use. The SDL renderer must outlive this object.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target and draws the tree under `root` (the stage) onto the 800 × 600 stage
    // area. `blend` is the part of a tick that has passed since the last one: clips are drawn
    // that far between where they were and where they are (1: exactly where the rules left them).
    void draw(const Clip& root, double blend);

    // The ground behind everything (0xRRGGBB).
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // The owners' colours to paint in; a change drops every texture made in the old ones.
    void setPalette(Palette palette);
    Palette palette() const { return palette_; }
    // The most texture memory the cache keeps between frames, in bytes.
    void setCacheBudget(std::size_t bytes) { budget_ = bytes; }
    void clearCache();
    // Rasterises the textures of `root` and every clip below it at their current frames, as
    // they would be drawn unscaled, so the first frames that show them paint nothing new.
    void prewarm(const Clip& root);

    struct Stats {
        std::size_t textures = 0;  // cached textures (sprites, with their halos and silhouettes)
        std::size_t bytes = 0;     // their pixel memory
        std::uint64_t rasterised = 0;  // cairo paints since start
        std::uint64_t copies = 0;      // texture copies in the last frame
    };
    Stats stats() const;

private:
    struct Key {
        std::string art;
        int frame = 0;
        float bx = 0, by = 0, bw = 0, bh = 0;
        bool hasText = false;
        std::string text;
        float textSize = 0;
        std::uint32_t textColor = 0;
        int textAlign = 0;
        bool textBold = false;
        float res = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        SDL_Texture* sprite = nullptr;
        SDL_Texture* halo = nullptr;
        SDL_Texture* silhouette = nullptr;
        double res = 1;     // texture pixels per unit of the clip
        int w = 0, h = 0;   // texture pixels
        double localW = 0;  // what the texture covers, in the clip's units
        double localH = 0;
        int haloRadius = 0;  // in texture pixels, for the halo that was made
        std::size_t spriteBytes = 0, haloBytes = 0, silhouetteBytes = 0;
        std::uint64_t lastUsed = 0;
        std::size_t bytes() const { return spriteBytes + haloBytes + silhouetteBytes; }
    };
    using Lru = std::list<Entry>;

    // Draws a clip and everything in it; `tint` comes from a tinted ancestor. With `haloPass`
    // only the halos of that glow are drawn, for the clip and everything in it.
    void drawClip(const Clip& clip, const draw::Affine& parent, double parentAlpha,
                  const TintFilter* tint, double blend, const GlowFilter* haloPass);
    // The clip's texture when it draws anything on the stage (with `pad` units around it).
    Entry* prepare(const Clip& clip, const draw::Affine& m, double pad);
    void drawHalo(const Clip& clip, const draw::Affine& m, double alpha, const GlowFilter& glow);
    void drawSprite(const Clip& clip, const draw::Affine& m, double alpha, const TintFilter* tint);
    Entry* textureFor(const Clip& clip, double res);
    // The clip's premultiplied ARGB pixels at `res`, or empty when painting failed.
    std::vector<std::uint32_t> rasterise(const Clip& clip, double res, int& w, int& h);
    SDL_Texture* upload(const std::vector<std::uint32_t>& pixels, int w, int h);
    void makeHalo(Entry& e, const Clip& clip, int radius);
    void makeSilhouette(Entry& e, const Clip& clip);
    void copy(SDL_Texture* tex, const draw::SpriteQuad& q);
    void evict();
    void release(Entry& e);

    SDL_Renderer* sdl_;
    std::uint32_t background_ = 0x1E3A1E;
    Palette palette_ = Palette::Standard;
    std::size_t budget_ = 160u * 1024 * 1024;
    double outputScale_ = 1;
    std::uint64_t frame_ = 0;
    Lru lru_;
    std::unordered_map<Key, Lru::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;  // pixel memory of everything in the cache
    // The lookup key is built here; its strings keep their capacity, so looking up a texture the
    // cache holds allocates nothing.
    Key probe_;
    Stats stats_;
};

}  // namespace kelvorn
