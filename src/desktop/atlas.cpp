#include "desktop/atlas.h"

#include <algorithm>

namespace kelvorn {

ShelfPacker::ShelfPacker(int side) : side_(side) {}

int ShelfPacker::shelfHeightFor(int h) {
    // Steps of 8 up to 64, then of about a quarter: 8, 16 ... 64, 80, 96, 120, 144 ...
    if (h <= 64) return std::max(8, (h + 7) / 8 * 8);
    int step = 64;
    while (step < h) step += std::max(8, step / 4 / 8 * 8);
    return step;
}

std::optional<pix::Box> ShelfPacker::allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) return std::nullopt;
    const int height = std::min(shelfHeightFor(h), side_);
    // The first shelf of that height class with a free stretch wide enough; when there is none
    // and no room for a new shelf, the lowest taller shelf (up to twice the height) with room.
    auto take = [&](Shelf& shelf) -> std::optional<pix::Box> {
        for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
            if (it->w < w) continue;
            const pix::Box place{it->x, shelf.y, w, h};
            it->x += w;
            it->w -= w;
            if (it->w == 0) shelf.free.erase(it);
            ++used_;
            usedArea_ += static_cast<long long>(w) * h;
            return place;
        }
        return std::nullopt;
    };
    for (Shelf& shelf : shelves_) {
        if (shelf.height != height) continue;
        if (auto place = take(shelf)) return place;
    }
    if (top_ + height > side_) {
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves_) {
            if (shelf.height < height || shelf.height > 2 * height) continue;
            if (best != nullptr && shelf.height >= best->height) continue;
            const bool room = std::any_of(shelf.free.begin(), shelf.free.end(),
                                          [w](const Span& s) { return s.w >= w; });
            if (room) best = &shelf;
        }
        return best != nullptr ? take(*best) : std::nullopt;
    }
    Shelf shelf;
    shelf.y = top_;
    shelf.height = height;
    if (w < side_) shelf.free.push_back({w, side_ - w});
    top_ += height;
    shelves_.push_back(std::move(shelf));
    ++used_;
    usedArea_ += static_cast<long long>(w) * h;
    return pix::Box{0, shelves_.back().y, w, h};
}

void ShelfPacker::release(const pix::Box& place) {
    for (Shelf& shelf : shelves_) {
        if (shelf.y != place.y) continue;
        auto it = std::lower_bound(shelf.free.begin(), shelf.free.end(), place.x,
                                   [](const Span& s, int x) { return s.x < x; });
        it = shelf.free.insert(it, Span{place.x, place.w});
        // Merge with the neighbours it touches.
        if (auto next = it + 1; next != shelf.free.end() && it->x + it->w == next->x) {
            it->w += next->w;
            shelf.free.erase(next);
        }
        if (it != shelf.free.begin()) {
            auto prev = it - 1;
            if (prev->x + prev->w == it->x) {
                prev->w += it->w;
                shelf.free.erase(it);
            }
        }
        --used_;
        usedArea_ -= static_cast<long long>(place.w) * place.h;
        dropEmptyTopShelves();
        return;
    }
}

void ShelfPacker::dropEmptyTopShelves() {
    // A wholly free shelf at the top goes, so its rows can take another height class.
    while (!shelves_.empty()) {
        const Shelf& last = shelves_.back();
        if (last.free.size() != 1 || last.free.front().x != 0 || last.free.front().w != side_) {
            break;
        }
        top_ = last.y;
        shelves_.pop_back();
    }
    if (used_ == 0) {
        shelves_.clear();
        top_ = 0;
    }
}

}  // namespace kelvorn
