/*
 * Packs small pictures into shared square pages and gives the others a texture each, handing back
 * a Picture that says where the pixels lie. put tries a page first and falls back to a separate
 * texture; remove reads the handle's page number to undo the same path. Page numbers are positions
 * in pages_, so a dropped page leaves a null slot, which the next new page fills, instead of
 * shifting the rest.
 */
#include "desktop/texture_store.h"

#include <algorithm>
#include <iostream>

namespace kelvorn {

namespace {

constexpr std::size_t PageBytes =
    static_cast<std::size_t>(TextureStore::PageSide) * TextureStore::PageSide * 4;

}  // namespace

TextureStore::TextureStore(SDL_Renderer* sdl) : sdl_(sdl) {}

TextureStore::~TextureStore() {
    clear();
}

void TextureStore::clear() {
    for (auto& page : pages_) {
        if (page && page->texture != nullptr) SDL_DestroyTexture(page->texture);
    }
    pages_.clear();
    bytes_ = 0;
}

std::size_t TextureStore::pages() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

SDL_Texture* TextureStore::makeTexture(int w, int h) {
    SDL_Texture* tex =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex == nullptr) {
        std::cerr << "kelvorn: cannot create a texture of " << w << "x" << h << ": "
                  << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

Picture TextureStore::put(const pix::Image& img) {
    if (img.empty()) return {};
    // The border counts toward the limit, so 254 pixels (256 with it) is the longest side that
    // fits a page. A picture that gets no place there falls through to putAlone.
    if (img.w + 2 <= AtlasLimit && img.h + 2 <= AtlasLimit) {
        if (Picture p = putOnPage(img)) return p;
    }
    return putAlone(img);
}

Picture TextureStore::putAlone(const pix::Image& img) {
    SDL_Texture* tex = makeTexture(img.w, img.h);
    if (tex == nullptr) return {};
    SDL_UpdateTexture(tex, nullptr, img.px.data(), img.w * 4);
    Picture p;
    p.texture = tex;
    p.box = {0, 0, img.w, img.h};
    p.id = nextId_++;
    p.opaque = pix::opaque(img);
    bytes_ += static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4;
    return p;
}

Picture TextureStore::putOnPage(const pix::Image& img) {
    const int w = img.w + 2, h = img.h + 2;
    std::optional<pix::Box> place;
    int index = -1;
    for (std::size_t i = 0; i < pages_.size() && !place; ++i) {
        if (!pages_[i]) continue;
        place = pages_[i]->packer.allocate(w, h);
        if (place) index = static_cast<int>(i);
    }
    if (!place) {
        auto page = std::make_unique<Page>();
        page->texture = makeTexture(PageSide, PageSide);
        if (page->texture == nullptr) return {};
        place = page->packer.allocate(w, h);
        // The page is not in pages_ yet and Page frees nothing itself, so its texture must be
        // destroyed here.
        if (!place) {
            SDL_DestroyTexture(page->texture);
            return {};
        }
        bytes_ += PageBytes;
        const auto gap = std::find(pages_.begin(), pages_.end(), nullptr);
        index = static_cast<int>(gap - pages_.begin());
        if (gap == pages_.end()) {
            pages_.push_back(std::move(page));
        } else {
            *gap = std::move(page);
        }
    }
    // A one-pixel border repeats the picture's edge, so a filtered copy never reads a neighbour.
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // For a 10-row picture h is 12: y 0 and 1 both read row 0, y 10 and 11 both read row 9.
        const int sy = std::clamp(y - 1, 0, img.h - 1);
        const std::uint32_t* src = &img.px[static_cast<std::size_t>(sy) * img.w];
        std::uint32_t* dst = &scratch_[static_cast<std::size_t>(y) * w];
        dst[0] = src[0];
        std::copy_n(src, img.w, dst + 1);
        dst[w - 1] = src[img.w - 1];
    }
    Page& page = *pages_[static_cast<std::size_t>(index)];
    const SDL_Rect rect{place->x, place->y, w, h};
    SDL_UpdateTexture(page.texture, &rect, scratch_.data(), w * 4);
    Picture p;
    p.texture = page.texture;
    p.box = {place->x + 1, place->y + 1, img.w, img.h};
    p.id = nextId_++;
    p.page = index;
    // Stays false even for a fully opaque picture; only putAlone looks at the pixels.
    p.opaque = false;
    return p;
}

void TextureStore::remove(const Picture& p) {
    if (!p) return;
    if (p.page < 0) {
        SDL_DestroyTexture(p.texture);
        bytes_ -= static_cast<std::size_t>(p.box.w) * static_cast<std::size_t>(p.box.h) * 4;
        return;
    }
    const auto index = static_cast<std::size_t>(p.page);
    if (index >= pages_.size() || !pages_[index]) return;
    Page& page = *pages_[index];
    // The handle's box leaves out the border, so it is widened back to the rectangle the packer
    // gave: a 30 x 20 picture releases 32 x 22.
    page.packer.release({p.box.x - 1, p.box.y - 1, p.box.w + 2, p.box.h + 2});
    // The last page stays even when empty, so pictures that come and go singly do not create a
    // page each time.
    if (page.packer.empty() && pages() > 1) {
        SDL_DestroyTexture(page.texture);
        pages_[index].reset();
        bytes_ -= PageBytes;
    }
}

}  // namespace kelvorn
