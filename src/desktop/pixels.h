// Pixel work between cairo and SDL, with no SDL or cairo here: pictures of 0xAARRGGBB pixels,
// halved by a box filter, cropped to what they cover, turned into the straight alpha SDL blends
// with, and the alpha plane a glow's halo and a tint's silhouette are made from.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvorn::pix {

// A w × h picture, rows top to bottom, no padding between rows.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    bool empty() const { return px.empty(); }
};

// An area of an image, in pixels.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

// Halves a premultiplied picture by averaging each 2 × 2 block (an odd last row or column counts
// the transparent pixels beyond it): what a linear filter shows of a picture made at twice the
// size and drawn at half, made once.
Image halve(const Image& premultiplied);

// The smallest box holding every pixel that is not wholly transparent, grown by `margin` pixels
// on each side where the image has them; empty (w 0) for a wholly transparent image.
Box coverage(const Image& img, int margin);

// The part of `img` inside `box`.
Image crop(const Image& img, const Box& box);

// cairo keeps colours premultiplied by alpha; SDL's blending wants them straight.
void unpremultiply(Image& img);

// True when every pixel is opaque.
bool opaque(const Image& img);

// The alpha of every pixel, row by row.
std::vector<std::uint8_t> alphaPlane(const Image& img);

// White with the alpha of the plane: drawn with a colour modulation, it paints a shape in one
// colour (a tint over the sprite).
Image silhouette(const std::vector<std::uint8_t>& alpha, int w, int h);

// A glow's halo: the alpha plane with `pad` pixels of room on each side, spread by a box blur of
// `radius` pixels run three times (close to a Gaussian), its alpha doubled, as white.
Image halo(const std::vector<std::uint8_t>& alpha, int w, int h, int pad, int radius);

}  // namespace kelvorn::pix
