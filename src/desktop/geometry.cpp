#include "desktop/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvorn::draw {

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

}  // namespace

Affine Affine::child(double x, double y, double rotationDeg, double sx, double sy) const {
    double cs = 1, sn = 0;
    if (rotationDeg != 0) {
        const double r = rotationDeg * DegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // The child's matrix: columns (cs sx, sn sx) and (-sn sy, cs sy), translation (x, y).
    const double ca = cs * sx, cb = sn * sx, cc = -sn * sy, cd = cs * sy;
    Affine out;
    out.a = a * ca + c * cb;
    out.b = b * ca + d * cb;
    out.c = a * cc + c * cd;
    out.d = b * cc + d * cd;
    out.tx = a * x + c * y + tx;
    out.ty = b * x + d * y + ty;
    return out;
}

std::optional<SpriteQuad> placeRect(const Affine& m, double bx, double by, double bw, double bh) {
    // m = rotate(angle) * scale(sx, sy) (+ a skew that is dropped): the x axis gives the turn and
    // its length, the determinant the signed length of the y axis.
    const double sx = std::hypot(m.a, m.b);
    if (!(sx > 1e-9) || !std::isfinite(sx)) return std::nullopt;
    const double sy = (m.a * m.d - m.b * m.c) / sx;
    if (!(std::abs(sy) > 1e-9) || !std::isfinite(sy)) return std::nullopt;

    SpriteQuad q;
    q.angle = std::atan2(m.b, m.a) / DegToRad;
    // Unturned, the rectangle spans [bx sx, (bx + bw) sx] about the registration point; a
    // negative scale mirrors it there.
    const double x0 = bx * sx, x1 = (bx + bw) * sx;
    const double y0 = by * sy, y1 = (by + bh) * sy;
    const double left = std::min(x0, x1), top = std::min(y0, y1);
    q.x = m.tx + left;
    q.y = m.ty + top;
    q.w = std::abs(x1 - x0);
    q.h = std::abs(y1 - y0);
    q.centreX = -left;
    q.centreY = -top;
    q.flipY = sy < 0;
    return q;
}

double magnification(const Affine& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

Point drawPosition(const Clip& clip, double blend) {
    const double dx = clip.x - clip.prevX, dy = clip.y - clip.prevY;
    if (std::abs(dx) > MaxInterpolatedStep || std::abs(dy) > MaxInterpolatedStep) {
        return {clip.x, clip.y};
    }
    const double t = std::clamp(blend, 0.0, 1.0);
    return {clip.prevX + dx * t, clip.prevY + dy * t};
}

double resolutionFor(double screenScale, double w, double h) {
    double res = screenScale <= BucketSlack ? 1 : screenScale <= 2 * BucketSlack ? 2 : 4;
    const double area = std::max(w, 1.0) * std::max(h, 1.0);
    if (area * res * res > MaxTexturePixels) res = std::sqrt(MaxTexturePixels / area);
    const double side = std::max(w, h);
    if (side * res > MaxTextureSide) res = MaxTextureSide / side;
    return res;
}

int supersamplingFor(double res, double w, double h) {
    const double area = std::max(w, 1.0) * std::max(h, 1.0);
    if (area >= LargeClipArea) return 1;
    const double fine = 2 * res;
    if (area * fine * fine > MaxTexturePixels || std::max(w, h) * fine > MaxTextureSide) return 1;
    return 2;
}

}  // namespace kelvorn::draw
