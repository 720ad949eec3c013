// Geometry and hit testing: a clip's transform between its own and the stage's coordinates, hit
// shapes, and finding the clip under a point.
#include "platform/display.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kelvorn {

namespace {

struct Turn {
    double cos = 1;
    double sin = 0;
};

Turn turnOf(double degrees) {
    if (degrees == 0) return {};
    const double rad = degrees * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}

// From the clip's own coordinates to its parent's: translate * rotate * scale.
Point toParent(const Clip& c, Point p) {
    const double sx = p.x * c.scaleX;
    const double sy = p.y * c.scaleY;
    const Turn t = turnOf(c.rotation);
    return {c.x + t.cos * sx - t.sin * sy, c.y + t.sin * sx + t.cos * sy};
}

// From the parent's coordinates to the clip's own. False when the clip is scaled flat, so no
// parent point maps into it.
bool fromParent(const Clip& c, double px, double py, double& lx, double& ly) {
    if (c.scaleX == 0 || c.scaleY == 0) return false;
    const double dx = px - c.x;
    const double dy = py - c.y;
    const Turn t = turnOf(c.rotation);
    lx = (t.cos * dx + t.sin * dy) / c.scaleX;
    ly = (-t.sin * dx + t.cos * dy) / c.scaleY;
    return true;
}

}  // namespace

bool HitShape::contains(double lx, double ly) const {
    switch (kind) {
        case Kind::Rect:
            return w > 0 && h > 0 && lx >= x && lx < x + w && ly >= y && ly < y + h;
        case Kind::Circle: {
            const double dx = lx - x;
            const double dy = ly - y;
            return r > 0 && dx * dx + dy * dy <= r * r;
        }
        case Kind::None:
            break;
    }
    return false;
}

Point Clip::localToGlobal(Point p) const {
    for (const Clip* c = this; c; c = c->parent_) p = toParent(*c, p);
    return p;
}

Point Clip::globalToLocal(Point p) const {
    const Point outer = parent_ ? parent_->globalToLocal(p) : p;
    Point local;
    if (!fromParent(*this, outer.x, outer.y, local.x, local.y)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    return local;
}

Clip* Clip::hitTest(Point stagePoint) {
    const Point local = globalToLocal(stagePoint);
    return hitTestLocal(local.x, local.y, true);
}

// With `parentAllowsSelf` false the clip is inside a clip whose children do not take the
// pointer: then any visible shape of the subtree counts, whatever its mouse flags, and the result
// only says whether something was hit.
Clip* Clip::hitTestLocal(double lx, double ly, bool parentAllowsSelf) {
    if (!visible) return nullptr;
    if (holes_ > 0 || staleKids_ > 0) tidyChildren();
    if (!parentAllowsSelf) {
        if (hitArea.contains(lx, ly)) return this;
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            double cx = 0, cy = 0;
            if (fromParent(**it, lx, ly, cx, cy) && (*it)->hitTestLocal(cx, cy, false)) {
                return it->get();
            }
        }
        return nullptr;
    }
    if (!mouseChildren) {
        if (!mouseEnabled) return nullptr;
        return hitTestLocal(lx, ly, false) ? this : nullptr;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const Clip& child = **it;
        // What cannot take the pointer at all is passed over without placing the point in it.
        if (!child.visible || (!child.mouseChildren && !child.mouseEnabled)) continue;
        double cx = 0, cy = 0;
        if (!fromParent(child, lx, ly, cx, cy)) continue;
        if (Clip* hit = (*it)->hitTestLocal(cx, cy, true)) return hit;
    }
    if (mouseEnabled && hitArea.contains(lx, ly)) return this;
    return nullptr;
}

}  // namespace kelvorn
