// Where the renderer's pictures live on the graphics side: small pictures on shared atlas pages
// (so a frame's sprites come from a few textures and can be drawn in a few calls), large ones
// (a level's ground, full-screen shades) in textures of their own. It counts the pixel memory
// it holds; what to keep is the sprite cache's choice.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/atlas.h"
#include "desktop/pixels.h"

namespace kelvorn {

// One picture as it is drawn: where its pixels lie in which texture.
struct Picture {
    SDL_Texture* texture = nullptr;
    pix::Box box;          // in the texture's pixels
    std::uint64_t id = 0;  // unique over the run: a reused place holds another picture
    int page = -1;         // the atlas page, or -1 for a texture of its own
    bool opaque = false;   // every pixel opaque (a picture of its own may be copied unblended)
    explicit operator bool() const { return texture != nullptr; }
};

class TextureStore {
public:
    // Pages are PageSide pixels square; a picture goes on one when it is at most AtlasLimit
    // across (with the one-pixel border each picture on a page gets).
    static constexpr int PageSide = 1024;
    static constexpr int AtlasLimit = 256;

    explicit TextureStore(SDL_Renderer* sdl);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Uploads a picture of straight-alpha pixels; an empty Picture when SDL cannot hold it.
    Picture put(const pix::Image& straight);
    // Gives a picture's place back; a page left empty goes (unless it is the last one).
    void remove(const Picture& picture);
    void clear();

    // Pixel memory of every page and picture of its own.
    std::size_t bytes() const { return bytes_; }
    std::size_t pages() const;

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        ShelfPacker packer{PageSide};
    };
    Picture putOnPage(const pix::Image& img);
    Picture putAlone(const pix::Image& img);
    SDL_Texture* makeTexture(int w, int h);

    SDL_Renderer* sdl_;
    std::vector<std::unique_ptr<Page>> pages_;  // a null slot: a page that went
    std::size_t bytes_ = 0;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint32_t> scratch_;  // a picture with its border, on its way up
};

}  // namespace kelvorn
