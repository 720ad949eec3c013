// The arithmetic of drawing the display tree: composed clip transforms, where a texture lands on
// screen for a rotated and scaled copy, positions between two ticks, and the texture resolution
// for a given on-screen scale. No SDL here, so it can be checked on its own.
#pragma once

#include <optional>

#include "platform/display.h"

namespace kelvorn::draw {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform of a child's local space: this one times the child's own, which is
    // translate(x, y) * rotate(degrees, clockwise) * scale(sx, sy) as the display tree defines it.
    Affine child(double x, double y, double rotationDeg, double sx, double sy) const;
};

// A copy of a texture as a renderer's rotated copy takes it: the destination rectangle before
// rotation, the turn in degrees (clockwise) about `centre` (relative to the rectangle's top-left)
// and whether the texture is mirrored top to bottom inside the rectangle before the turn (a
// left-right mirror is the same as that mirror turned half round).
struct SpriteQuad {
    double x = 0, y = 0, w = 0, h = 0;
    double centreX = 0, centreY = 0;
    double angle = 0;
    bool flipY = false;
};

// Where the local rectangle (bx, by, bw, bh) lands under `m`. Exact for any rotation with
// uniform scale and for non-uniform scale without rotation above it; a skew (a non-uniform scale
// turned by a parent) is drawn as the nearest rotation and scale. Nothing for a transform that
// flattens the rectangle.
std::optional<SpriteQuad> placeRect(const Affine& m, double bx, double by, double bw, double bh);

// How much `m` magnifies, the larger of its two axes.
double magnification(const Affine& m);

// A clip moves at most this far in one tick to be drawn between its two positions; a larger jump
// (a clip placed anew, a teleport) is drawn where it landed.
inline constexpr double MaxInterpolatedStep = 80;

// Where a clip is drawn when `blend` (0 to 1) of the tick after its last move has passed.
Point drawPosition(const Clip& clip, double blend);

// Texture pixels per local unit for a clip shown `screenScale` device pixels per unit: the
// scale's bucket (1, 2 or 4), so that a clip shown at its own size is copied pixel for pixel and
// few sizes are made. A bucket also takes scales a quarter above it (a hovered button swells by
// up to a sixth, a candidate hill by a tenth and more when it is struck, and each keeps its
// picture). The texture of a w × h clip holds at most
// MaxTexturePixels and is at most MaxTextureSide across.
inline constexpr double BucketSlack = 1.25;
inline constexpr double MaxTexturePixels = 4.0 * 1024 * 1024;
inline constexpr double MaxTextureSide = 4096;
double resolutionFor(double screenScale, double w, double h);

// How many times finer than `res` a clip is painted before its picture is halved down to `res`
// (1 or 2): small clips are painted at twice the size and halved, which smooths their edges the
// way a linear filter does; clips as large as a good part of the stage (grounds, shades, panels)
// are painted at their own size.
inline constexpr double LargeClipArea = 500.0 * 400;
int supersamplingFor(double res, double w, double h);

}  // namespace kelvorn::draw
