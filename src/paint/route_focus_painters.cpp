/*
 * Dims the stage, cuts the chosen base, its trails and their targets out of the shade, then lays
 * glow, chevrons and rings over the gaps. paintRouteFocus first gathers the trail lines and the
 * lit points, and the later passes read those two lists. The holes are cleared inside a cairo
 * group, since clearing on the main surface would wipe the map along with the shade.
 */
#include <cmath>
#include <vector>

#include "paint/level_plan.h"
#include "paint/palette.h"
#include "paint/route_focus.h"

namespace kelvorn::paint {

namespace {

constexpr double DimAlpha = 0.5;
// A radius, while TrailHole is a full line width and so opens 17 on either side of the trail.
constexpr double BaseHole = 48;   // round each lit base
constexpr double TrailHole = 34;  // along each lit trail
constexpr Rgb Light = hex(0xFFF0B0);

void linePath(cairo_t* cr, const std::vector<Point>& line) {
    cairo_new_path(cr);
    if (line.empty()) return;
    cairo_move_to(cr, line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
}

// Chevrons along a lit trail, pointing the way its units walk, kept off the bases at its ends.
void chevrons(cairo_t* cr, const std::vector<Point>& line) {
    constexpr double Spacing = 34, Gap = 46;
    double total = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) total += dist(line[i], line[i + 1]);
    double walked = 0, next = Gap;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        const double seg = dist(a, b);
        // `next` carries over between segments, so the spacing stays even round bends. A trail 160
        // long gets marks at 46, 80 and 114; one shorter than 92 gets none. Testing seg avoids a
        // division by zero at repeated points.
        while (seg > 0 && next <= walked + seg && next <= total - Gap) {
            const double k = (next - walked) / seg;
            // Restoring undoes the turn but keeps the path, so the marks are stroked together
            // below.
            cairo_save(cr);
            cairo_translate(cr, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k);
            cairo_rotate(cr, std::atan2(b.y - a.y, b.x - a.x));
            cairo_move_to(cr, -3.5, -5);
            cairo_line_to(cr, 2.5, 0);
            cairo_line_to(cr, -3.5, 5);
            cairo_restore(cr);
            next += Spacing;
        }
        walked += seg;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, Ink, 4.6, 0.55, true);
    strokeColor(cr, Light, 2.2);
}

}  // namespace

void paintRouteFocus(const PaintContext& ctx, const LevelDef& def, const BaseDef& source,
                     bool dense) {
    cairo_t* cr = ctx.cr;
    std::vector<std::vector<Point>> lines;
    std::vector<Point> lit{positionOf(def, source.name)};
    for (const RouteDef& r : source.routes) {
        // A route without a base at its end adds to neither list, so lit[i + 1] stays the target
        // of lines[i].
        if (findBase(def, r.target) == nullptr) continue;
        lines.push_back(routeLine(def, source, r, dense));
        lit.push_back(positionOf(def, r.target));
    }
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shade, with the base's trails and the bases they reach cut out of it.
    cairo_push_group(cr);
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    setColor(cr, hex(0x0A0804), DimAlpha);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const auto& line : lines) {
        linePath(cr, line);
        cairo_set_line_width(cr, TrailHole);
        cairo_stroke(cr);
    }
    for (Point p : lit) {
        cairo_arc(cr, p.x, p.y, BaseHole, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // The lit trails glow, and show the way they go.
    for (const auto& line : lines) {
        linePath(cr, line);
        strokeColor(cr, Light, 24, 0.2);
    }
    for (const auto& line : lines) chevrons(cr, line);
    // Rings round the bases the trails reach.
    for (std::size_t i = 1; i < lit.size(); ++i) {
        cairo_new_path(cr);
        // The dark stroke reaches 40 + 3 + 4 = 47 below the base, just inside the hole of 48.
        cairo_arc(cr, lit[i].x, lit[i].y + 4, 40, 0, 2 * M_PI);
        strokeColor(cr, Ink, 6, 0.45, true);
        strokeColor(cr, Light, 3);
    }
    cairo_restore(cr);
}

}  // namespace kelvorn::paint
