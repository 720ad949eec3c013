#include "desktop/sprite_cache.h"

#include <functional>

namespace kelvorn {

namespace {

// A cropped picture keeps one transparent pixel around what it covers, so its edges are filtered
// as they were before the crop.
constexpr int CropMargin = 1;
// Sprites that paint nothing hold no memory but still count: their number is bounded too.
constexpr std::size_t MaxSprites = 20000;

}  // namespace

std::size_t SpriteKeyHash::operator()(const SpriteKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.art);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    auto mixFloat = [&mix](float v) { mix(std::hash<float>{}(v)); };
    mix(static_cast<std::size_t>(k.frame));
    mixFloat(k.bx);
    mixFloat(k.by);
    mixFloat(k.bw);
    mixFloat(k.bh);
    if (k.hasText) {
        mix(std::hash<std::string>{}(k.text));
        mixFloat(k.textSize);
        mix(k.textColor);
        mix(static_cast<std::size_t>(k.textAlign) * 2 + (k.textBold ? 1 : 0));
    }
    mixFloat(k.res);
    for (const SpriteKey::Part& p : k.parts) {
        mix(std::hash<std::string>{}(p.art));
        mix(static_cast<std::size_t>(p.frame));
        mixFloat(p.x);
        mixFloat(p.y);
    }
    return h;
}

std::size_t SpriteCache::pictureBytes(const Picture& p) {
    if (!p) return 0;
    // A picture on a page holds its place there, border included.
    const int border = p.page >= 0 ? 2 : 0;
    return static_cast<std::size_t>(p.box.w + border) * static_cast<std::size_t>(p.box.h + border) *
           4;
}

Sprite* SpriteCache::find(const SpriteKey& key, std::uint64_t frame) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    it->second->sprite.lastUsed = frame;
    return &it->second->sprite;
}

Sprite& SpriteCache::insert(const SpriteKey& key, pix::Image img, double res, double localX,
                            double localY, bool text, std::uint64_t frame) {
    Sprite s;
    s.res = res;
    s.text = text;
    s.lastUsed = frame;
    const pix::Box cover = pix::coverage(img, CropMargin);
    if (cover.w > 0) {
        pix::Image picture = pix::crop(img, cover);
        pix::unpremultiply(picture);
        s.picture = store_.put(picture);
        if (s.picture) {
            s.alpha = pix::alphaPlane(picture);
            s.localX = localX + cover.x / res;
            s.localY = localY + cover.y / res;
            s.localW = cover.w / res;
            s.localH = cover.h / res;
            held_ += pictureBytes(s.picture) + s.alpha.size();
        }
    }
    lru_.push_front(Entry{key, std::move(s)});
    index_.emplace(lru_.front().key, lru_.begin());
    return lru_.front().sprite;
}

const Picture& SpriteCache::halo(Sprite& s, int radius, int pad) {
    if (s.halo && s.haloRadius == radius && s.haloPad == pad) return s.halo;
    if (s.halo) {
        held_ -= pictureBytes(s.halo);
        store_.remove(s.halo);
        s.halo = {};
    }
    if (!s.picture) return s.halo;
    const pix::Image img = pix::halo(s.alpha, s.picture.box.w, s.picture.box.h, pad, radius);
    s.halo = store_.put(img);
    s.haloRadius = radius;
    s.haloPad = pad;
    held_ += pictureBytes(s.halo);
    return s.halo;
}

const Picture& SpriteCache::silhouette(Sprite& s) {
    if (s.silhouette || !s.picture) return s.silhouette;
    s.silhouette = store_.put(pix::silhouette(s.alpha, s.picture.box.w, s.picture.box.h));
    held_ += pictureBytes(s.silhouette);
    return s.silhouette;
}

void SpriteCache::release(Sprite& s) {
    for (Picture* p : {&s.picture, &s.halo, &s.silhouette}) {
        held_ -= pictureBytes(*p);
        store_.remove(*p);
        *p = {};
    }
    held_ -= s.alpha.size();
    s.alpha.clear();
}

void SpriteCache::trim(std::uint64_t frame) {
    const auto over = [this] { return held_ > budget_ || lru_.size() > MaxSprites; };
    // Least recently drawn first (the list is in the order of use, the latest in front); in a
    // first round the kept pictures stay.
    for (const bool keptToo : {false, true}) {
        for (auto it = lru_.end(); over() && it != lru_.begin();) {
            --it;
            if (it->sprite.lastUsed == frame) break;  // this one and all before it are in use
            if (it->sprite.kept && !keptToo) continue;
            release(it->sprite);
            index_.erase(it->key);
            it = lru_.erase(it);
        }
    }
}

void SpriteCache::clear() {
    for (Entry& e : lru_) release(e.sprite);
    lru_.clear();
    index_.clear();
    store_.clear();
    held_ = 0;
}

}  // namespace kelvorn
