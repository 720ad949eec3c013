// Room on one square atlas page: pictures are laid on shelves (rows of one height class, so that
// a freed place fits the next picture of about that height), and places are given back when
// their pictures leave the cache. No SDL here: the page's texture belongs to the cache.
#pragma once

#include <optional>
#include <vector>

#include "desktop/pixels.h"

namespace kelvorn {

class ShelfPacker {
public:
    explicit ShelfPacker(int side);

    // A free place of at least w × h, or nothing when the page has no room for it.
    std::optional<pix::Box> allocate(int w, int h);
    // Gives back a place `allocate` returned.
    void release(const pix::Box& place);
    bool empty() const { return used_ == 0; }
    int side() const { return side_; }
    // Pixels given out and not given back.
    long long usedArea() const { return usedArea_; }

    // Shelf heights are rounded up to these steps, so pictures of about one height share them.
    static int shelfHeightFor(int h);

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y = 0, height = 0;
        std::vector<Span> free;  // free stretches, sorted by x, never touching each other
    };
    void dropEmptyTopShelves();

    int side_;
    int top_ = 0;  // where the next new shelf starts
    std::vector<Shelf> shelves_;
    int used_ = 0;
    long long usedArea_ = 0;
};

}  // namespace kelvorn
