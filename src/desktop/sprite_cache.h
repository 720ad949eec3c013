// The renderer's one texture cache: every picture painted from a clip (or from a small group of
// clips drawn as one), with the halo and the silhouette made from it when a glow or a tint asks,
// kept on the texture store under a byte budget; the pictures drawn least recently go first
// when it is exceeded, never one the frame being drawn uses, and those painted ahead for every
// battle last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/pixels.h"
#include "desktop/texture_store.h"

namespace kelvorn {

// What a picture shows: the clip's art at a frame, its bounds and text, the resolution, and for
// a group the parts drawn over it. Painters are pure functions of these.
struct SpriteKey {
    struct Part {
        std::string art;
        int frame = 0;
        float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
        float bx = 0, by = 0, bw = 0, bh = 0;
        bool operator==(const Part&) const = default;
    };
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
    std::vector<Part> parts;
    bool operator==(const SpriteKey&) const = default;
};

struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& k) const;
};

// A painted picture and what it covers in the clip's own units.
struct Sprite {
    Picture picture;  // empty when the clip painted nothing (or failed to)
    double res = 1;   // picture pixels per unit
    double localX = 0, localY = 0, localW = 0, localH = 0;
    std::vector<std::uint8_t> alpha;  // the picture's alpha, for its halo and silhouette
    Picture halo;
    int haloRadius = 0;  // in picture pixels, for the halo that was made
    int haloPad = 0;     // the halo's room around the picture, in picture pixels
    Picture silhouette;
    bool text = false;  // a text field's picture
    bool kept = false;  // one of the pictures every battle needs
    std::uint64_t lastUsed = 0;
};

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* sdl) : store_(sdl) {}
    ~SpriteCache() { clear(); }
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite for the key, marked as used in `frame`; null when the cache has none.
    Sprite* find(const SpriteKey& key, std::uint64_t frame);
    // Keeps a sprite painted from premultiplied pixels (empty: a clip that paints nothing,
    // remembered so it is not tried again every frame).
    Sprite& insert(const SpriteKey& key, pix::Image premultiplied, double res, double localX,
                   double localY, bool text, std::uint64_t frame);

    // The sprite's halo for a blur of `radius` picture pixels with `pad` pixels of room, made from
    // its alpha (no painting); empty when it cannot be made.
    const Picture& halo(Sprite& sprite, int radius, int pad);
    // The sprite's white silhouette, made from its alpha.
    const Picture& silhouette(Sprite& sprite);

    // Lets the sprites drawn least recently go until the cache holds at most its budget; none
    // used in `frame` goes, and the kept ones (what every battle needs, painted ahead of time and
    // perhaps not drawn yet) only when the others are gone.
    void trim(std::uint64_t frame);
    void clear();

    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }
    // What the cache holds against its budget: the pixels of its pictures and their alpha.
    std::size_t heldBytes() const { return held_; }
    // Texture memory of the store (atlas pages whole).
    std::size_t textureBytes() const { return store_.bytes(); }
    std::size_t sprites() const { return lru_.size(); }
    std::size_t pages() const { return store_.pages(); }

private:
    struct Entry {
        SpriteKey key;
        Sprite sprite;
    };
    using Lru = std::list<Entry>;
    static std::size_t pictureBytes(const Picture& p);
    void release(Sprite& s);

    TextureStore store_;
    Lru lru_;
    std::unordered_map<SpriteKey, Lru::iterator, SpriteKeyHash> index_;
    std::size_t budget_ = 64u * 1024 * 1024;
    std::size_t held_ = 0;
};

}  // namespace kelvorn
