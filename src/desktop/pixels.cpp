/*
 * Plain loops over packed 32-bit pixels that shrink, trim and recolour pictures and build glow and
 * tint shapes from their alpha. Averaging is done while colours are still premultiplied, so
 * halving has to come before the conversion to straight alpha. The halo and the silhouette start
 * from an alpha plane alone and come out white, leaving the colour to be chosen at drawing time.
 * Nothing is kept between calls, and apart from the in-place alpha conversion the functions return
 * new pictures.
 */
#include "desktop/pixels.h"

#include <algorithm>

namespace kelvorn::pix {

namespace {

constexpr int HaloPasses = 3;

// One pass of a box blur of radius r along rows (step 1) or columns (step w) of an alpha plane.
void boxBlur(std::vector<std::uint16_t>& plane, std::vector<std::uint16_t>& tmp, int w, int h,
             int r, bool rows) {
    // The same loop serves both directions: one step moves along a line, the other from line to
    // line. For columns of a plane 10 wide, neighbours lie 10 entries apart and lines start 1
    // apart.
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    const int step = rows ? 1 : w;
    const int lineStep = rows ? w : 1;
    const int span = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        // A running sum makes the cost per pixel independent of r. It starts as the window around
        // pixel 0, whose left half lies outside the plane.
        std::uint32_t sum = 0;
        // Outside the plane counts as transparent.
        for (int i = 0; i <= r && i < length; ++i) sum += plane[base + i * step];
        for (int i = 0; i < length; ++i) {
            // The divisor stays the full span at the edges too, so alpha fades out there. Half the
            // span is added to round to nearest: with r 1, a lone 255 gives (255 + 1) / 3 = 85 on
            // itself and on both neighbours.
            tmp[base + i * step] = static_cast<std::uint16_t>((sum + span / 2) / span);
            const int out = i - r;
            const int in = i + r + 1;
            // The value leaving is read from plane, which this pass does not write, so it equals
            // what was added earlier and the unsigned sum cannot drop below zero.
            if (out >= 0) sum -= plane[base + out * step];
            if (in < length) sum += plane[base + in * step];
        }
    }
    // The result ends up in plane and the old values become scratch space, so both vectors must
    // have the same size.
    plane.swap(tmp);
}

std::size_t at(int x, int y, int w) {
    // The casts come before the multiplication so that a large picture does not overflow int.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

}  // namespace

Image halve(const Image& src) {
    Image out;
    // Rounding up keeps an odd last row or column: 5 pixels become 3.
    out.w = (src.w + 1) / 2;
    out.h = (src.h + 1) / 2;
    out.px.assign(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h), 0);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                const int sy = 2 * y + dy;
                if (sy >= src.h) continue;
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx;
                    if (sx >= src.w) continue;
                    const std::uint32_t p = src.px[at(sx, sy, src.w)];
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            }
            std::uint32_t p = 0;
            // Dividing by 4 even when fewer source pixels exist fades an odd edge: a single opaque
            // corner pixel gives (255 + 2) / 4 = 64.
            for (int c = 0; c < 4; ++c) p |= ((sum[c] + 2) / 4) << (8 * c);
            out.px[at(x, y, out.w)] = p;
        }
    }
    return out;
}

Box coverage(const Image& img, int margin) {
    // The limits start inside out, so the first pixel found sets them all, and maxX still at -1
    // means that none was found.
    int minX = img.w, minY = img.h, maxX = -1, maxY = -1;
    for (int y = 0; y < img.h; ++y) {
        const std::uint32_t* row = &img.px[at(0, y, img.w)];
        for (int x = 0; x < img.w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            // Rows are visited downwards, so the latest hit is the lowest one and needs no max.
            maxY = y;
        }
    }
    if (maxX < 0) return {};
    minX = std::max(0, minX - margin);
    minY = std::max(0, minY - margin);
    maxX = std::min(img.w - 1, maxX + margin);
    maxY = std::min(img.h - 1, maxY + margin);
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image crop(const Image& img, const Box& box) {
    // A box over the whole image gives a plain copy. Otherwise the box must lie inside the image,
    // because the row copies below check no limits.
    if (box.x == 0 && box.y == 0 && box.w == img.w && box.h == img.h) return img;
    Image out;
    out.w = box.w;
    out.h = box.h;
    out.px.resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h));
    for (int y = 0; y < box.h; ++y) {
        std::copy_n(&img.px[at(box.x, box.y + y, img.w)], box.w, &out.px[at(0, y, box.w)]);
    }
    return out;
}

void unpremultiply(Image& img) {
    for (std::uint32_t& p : img.px) {
        const std::uint32_t a = p >> 24;
        if (a == 0) {
            // A transparent pixel has no colour to recover and would divide by zero; an opaque one
            // already equals its straight form and is left alone.
            p = 0;
        } else if (a != 255) {
            auto un = [a](std::uint32_t c) {
                // Rounds to nearest: alpha 128 with channel 64 gives (16320 + 64) / 128 = 128. The
                // cap matters when a channel is larger than its alpha, which would otherwise spill
                // into the next channel.
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) |
                un(p & 0xFF);
        }
    }
}

bool opaque(const Image& img) {
    // The test for an empty image is needed because all_of is true for an empty range.
    return !img.empty() && std::all_of(img.px.begin(), img.px.end(),
                                       [](std::uint32_t p) { return p >> 24 == 255; });
}

std::vector<std::uint8_t> alphaPlane(const Image& img) {
    std::vector<std::uint8_t> alpha(img.px.size());
    for (std::size_t i = 0; i < img.px.size(); ++i) {
        alpha[i] = static_cast<std::uint8_t>(img.px[i] >> 24);
    }
    return alpha;
}

Image silhouette(const std::vector<std::uint8_t>& alpha, int w, int h) {
    Image out;
    out.w = w;
    out.h = h;
    out.px.resize(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        // Wholly transparent pixels become 0 rather than transparent white.
        out.px[i] = alpha[i] == 0 ? 0 : (static_cast<std::uint32_t>(alpha[i]) << 24) | 0xFFFFFFu;
    }
    return out;
}

Image halo(const std::vector<std::uint8_t>& alpha, int w, int h, int pad, int radius) {
    Image out;
    out.w = w + 2 * pad;
    out.h = h + 2 * pad;
    std::vector<std::uint16_t> plane(static_cast<std::size_t>(out.w) * out.h, 0);
    std::vector<std::uint16_t> tmp(plane.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) plane[at(x + pad, y + pad, out.w)] = alpha[at(x, y, w)];
    }
    // Three passes spread alpha by 3 r pixels, so r is held to a third of the padding to end the
    // blur before the picture's edge: pad 16 and radius 8 give r 5, a reach of 15. The minimum of
    // 1 wins for a pad under 3, and the blur is then cut at the edge.
    const int r = std::max(1, std::min(radius, pad / HaloPasses));
    for (int pass = 0; pass < HaloPasses; ++pass) {
        boxBlur(plane, tmp, out.w, out.h, r, true);
        boxBlur(plane, tmp, out.w, out.h, r, false);
    }
    out.px.resize(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        // Blurring thins the alpha out, and doubling brings it back up to the cap: 60 becomes 120,
        // 200 becomes 255.
        const std::uint32_t a = std::min<std::uint32_t>(255, plane[i] * 2u);
        out.px[i] = a == 0 ? 0 : (a << 24) | 0xFFFFFFu;
    }
    return out;
}

}  // namespace kelvorn::pix
