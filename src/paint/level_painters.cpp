// The ground of each level ("LevelGround:<index>"): grass and soil textured with noise from the
// level's own seed, the level's water, a clearing under every base and the trails that its
// routes walk, drawn smoothly through their markers. A trail walked both ways along the same
// markers is one broad path; where a route has no way back along its markers, the legs that no
// route walks back are a narrower track with arrows in its direction, so the ways that differ by
// direction stand apart. Trails cross water on wooden bridges.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "levels/decorations.h"
#include "levels/level_def.h"
#include "paint/ground_places.h"
#include "paint/level_plan.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"
#include "paint/route_focus.h"
namespace kelvorn::paint {

namespace {

// --- water ---------------------------------------------------------------------------------------

void closedPath(cairo_t* cr, const std::vector<Point>& pts) {
    // Drops whatever path was left over. The first point is read unchecked, so the list must not
    // be empty; paintGround tests the lake before it gets here.
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void openPath(cairo_t* cr, const std::vector<Point>& pts) {
    // Like closedPath this needs at least one point, but it leaves the ends apart so that the
    // caller's line caps show.
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
}

void drawReeds(cairo_t* cr, Rng& rng, Point p) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The stems stand at -2.5, 0 and 2.5 from the point. The factor (i - 1) below bends the
        // outer two away from the middle one, which stays upright.
        const double x = p.x + i * 2.5 - 2.5, h = rng.range(9, 14);
        cairo_move_to(cr, x, p.y);
        cairo_curve_to(cr, x, p.y - h / 2, x + (i - 1) * 1.5, p.y - h * 0.8, x + (i - 1) * 2,
                       p.y - h);
        strokeColor(cr, hex(0x3E6A2A), 1.3);
        // The outer stems carry a brown head, set just below the tip.
        if (i != 1) {
            ellipse(cr, x + (i - 1) * 2, p.y - h + 1, 1.3, 3);
            setColor(cr, hex(0x7A4A22));
            cairo_fill(cr);
        }
    }
}

void drawLake(cairo_t* cr, const Plan& plan) {
    // The shore is stroked twice and then filled with water, all on one kept path. The water hides
    // the inner half of both strokes, so of the 16 wide bank 8 show outside the shore, the inner
    // 4.5 of them under sand.
    const std::vector<Point>& lake = plan.lake;
    closedPath(cr, lake);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, hex(0x5C4A2E), 16, 0.8, true);
    strokeColor(cr, hex(0xD2BC8E), 9, 1, true);
    // The mean of the corner points serves as the centre for the gradient and the ripples. An
    // empty lake would divide by zero here.
    double cx = 0, cy = 0;
    for (Point p : lake) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(lake.size());
    cy /= static_cast<double>(lake.size());
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 200);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.42, 0.64);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.22, 0.52, 0.74);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.72, 0.86);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The shallows.
    cairo_save(cr);
    // Clipping to the lake while keeping its path lets the next stroke show just its inner half, a
    // pale rim 5 wide along the shore.
    cairo_clip_preserve(cr);
    strokeColor(cr, hex(0x8CCAE0), 10, 0.45);
    // The lake, the river and the grit add different numbers to the level's seed, so further draws
    // in one do not shift the others, and a repaint gives the same picture.
    Rng rng(plan.seed + 17);
    for (int i = 0; i < 26; ++i) {
        const Point p{rng.range(cx - 90, cx + 90), rng.range(cy - 190, cy + 190)};
        // Ripples are tried in a box round the centre and dropped when they start on land, so a
        // narrow lake gets fewer than 26. The clip trims those that reach over the shore.
        if (!insidePolygon(p, lake)) continue;
        const double w = rng.range(8, 18);
        cairo_move_to(cr, p.x - w, p.y);
        cairo_curve_to(cr, p.x - w / 3, p.y - 3, p.x + w / 3, p.y - 3, p.x + w, p.y);
        strokeColor(cr, {1, 1, 1}, 1.2, 0.3);
    }
    cairo_restore(cr);
    // Reeds along the shore.
    for (int i = 0; i < 14; ++i) {
        // Reeds grow at corner points of the shore, and the same corner may come up more than
        // once.
        const Point p = lake[static_cast<std::size_t>(rng.below(static_cast<int>(lake.size())))];
        // Keeps reeds off the trails and clear of the bases. A refused place uses up no stem
        // heights, so moving a trail or base can also shift the reeds that follow.
        if (plan.nearestTrail(p) > 26 && plan.nearestBase(p) > 44) drawReeds(cr, rng, p);
    }
}

void drawRiver(cairo_t* cr, const Plan& plan, cairo_surface_t* grass, double scale) {
    // The river is one centre line stroked ever narrower: a half width of 20 gives 54, 47, 40, 30
    // and 16. The last width, 2 * half - 24, is positive only when half is above 12.
    const double half = plan.riverHalf;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    openPath(cr, plan.river);
    strokeColor(cr, hex(0x5C4A2E), 2 * half + 14, 0.8, true);
    strokeColor(cr, hex(0xD2BC8E), 2 * half + 7, 1, true);
    strokeColor(cr, hex(0x2E6E9E), 2 * half, 1, true);
    strokeColor(cr, hex(0x4A92C2), 2 * half - 10, 1, true);
    strokeColor(cr, hex(0x6AB0D8), 2 * half - 24, 0.6);
    // Current lines.
    Rng rng(plan.seed + 23);
    const double dash[] = {10, 26};
    // The dash pattern is part of the saved state; without the restore after the loop later
    // strokes would be dashed as well.
    cairo_save(cr);
    for (int k = -1; k <= 1; k += 2) {
        std::vector<Point> offset;
        for (std::size_t i = 0; i < plan.river.size(); ++i) {
            // The direction at a point runs from its previous to its next neighbour. At the two
            // ends the point itself stands in for the missing one.
            const Point a = plan.river[i == 0 ? 0 : i - 1];
            const Point b = plan.river[std::min(i + 1, plan.river.size() - 1)];
            // The floor avoids a division by zero where both neighbours fall on the same spot.
            const double len = std::max(1e-6, dist(a, b));
            // The direction turned by a quarter. For a stretch running right it is (0, 1), so with
            // a half width of 20 the two lines lie 9 below and 9 above the middle.
            const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
            offset.push_back(
                {plan.river[i].x + nx * k * half * 0.45, plan.river[i].y + ny * k * half * 0.45});
        }
        // A random start into the pattern keeps the dashes of the two lines from running side by
        // side.
        cairo_set_dash(cr, dash, 2, rng.range(0, 30));
        openPath(cr, offset);
        strokeColor(cr, {1, 1, 1}, 1.2, 0.35);
    }
    cairo_restore(cr);
    // Islands for the bases that stand by the water.
    for (const Island& is : plan.islands) {
        // Three discs, largest first, lie over the finished water: a bank shifted down by 3 for
        // depth, a ring of sand 4 wide, and the ground.
        cairo_arc(cr, is.centre.x, is.centre.y + 3, is.radius + 6, 0, 2 * M_PI);
        setColor(cr, hex(0x5C4A2E), 0.6);
        cairo_fill(cr);
        cairo_arc(cr, is.centre.x, is.centre.y, is.radius + 4, 0, 2 * M_PI);
        setColor(cr, hex(0xD2BC8E));
        cairo_fill(cr);
        cairo_arc(cr, is.centre.x, is.centre.y, is.radius, 0, 2 * M_PI);
        // The same texture as the land round the river, so the island's ground matches it.
        setGroundSource(cr, grass, scale);
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const Point p =
            plan.river[static_cast<std::size_t>(rng.below(static_cast<int>(plan.river.size())))];
        const double side = rng.next() < 0.5 ? -1 : 1;
        // Steps from a point of the centre line to 4 beyond the half width, above or below it.
        const Point q{p.x + side * 2, p.y + side * (half + 4)};
        // Besides trails and bases this checks the stage's sides, as a river's points may lie
        // beyond them.
        if (plan.nearestTrail(q) > 26 && plan.nearestBase(q) > 50 && q.x > 0 && q.x < StageW) {
            drawReeds(cr, rng, q);
        }
    }
}

// --- trails --------------------------------------------------------------------------------------

void drawClearings(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    for (Point b : plan.bases) {
        cairo_save(cr);
        // Moving before scaling keeps the shift of 9 at full length. The circle of radius 50 then
        // becomes an oval 50 by 37 to each side.
        cairo_translate(cr, b.x, b.y + 9);
        cairo_scale(cr, 1, 0.74);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, 50);
        cairo_pattern_add_color_stop_rgba(p, 0, look.dirt.r, look.dirt.g, look.dirt.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.7, look.dirt.r, look.dirt.g, look.dirt.b, 0.8);
        // The dirt fades to nothing at radius 50, just where the arc below ends, so the clearing
        // has no visible rim.
        cairo_pattern_add_color_stop_rgba(p, 1, look.dirt.r, look.dirt.g, look.dirt.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

void drawTrails(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Edges first, so that where trails meet their surfaces run together.
    for (const Trail& t : plan.trails) {
        openPath(cr, t.line);
        // At a trail scale of 1 a two-way path is 26 wide with its edge, 19 in its surface and 8
        // in its pale middle; a one-way track has 19, 13 and 4. drawOverpasses repeats the surface
        // widths, so change them together.
        strokeColor(cr, look.dirtEdge, (t.oneWay ? 19 : 26) * plan.trailScale, 0.4);
    }
    for (const Trail& t : plan.trails) {
        openPath(cr, t.line);
        strokeColor(cr, look.dirt, (t.oneWay ? 13 : 19) * plan.trailScale);
    }
    for (const Trail& t : plan.trails) {
        openPath(cr, t.line);
        strokeColor(cr, lighter(look.dirt, 0.25), (t.oneWay ? 4 : 8) * plan.trailScale, 0.45);
    }
    // Grit along the trails.
    Rng rng(plan.seed + 31);
    for (const Trail& t : plan.trails) {
        const double w = (t.oneWay ? 5 : 8) * plan.trailScale;
        for (std::size_t i = 0; i + 1 < t.line.size(); ++i) {
            // About half of the points get no grit, which breaks up the even spacing of the line.
            if (rng.next() < 0.5) continue;
            const Point p = t.line[i];
            // The scatter to either side is less than half the surface's width, 8 against 9.5 on a
            // two-way path at scale 1.
            const double x = p.x + rng.range(-w, w), y = p.y + rng.range(-w, w);
            cairo_arc(cr, x, y, rng.range(0.6, 1.4), 0, 2 * M_PI);
            setColor(cr, rng.next() < 0.6 ? darker(look.dirt, 0.35) : lighter(look.dirt, 0.4),
                     0.55);
            cairo_fill(cr);
        }
    }
}

// Where two trails cross without meeting, the one passes over the other, so a crossing never
// reads as a junction: on a plank bridge with its shadow on the trail below, or, on a level of
// many crossings, as an unbroken stretch whose edges cut the trail beneath.
void drawOverpasses(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    for (const Crossing& c : plan.crossings) {
        const std::vector<Point>& span = c.span;
        // A single point has no direction and gives nothing to stroke.
        if (span.size() < 2) continue;
        // The surface width from drawTrails, so the upper trail runs on across the crossing
        // without a step.
        const double w = (c.overOneWay ? 13 : 19) * plan.trailScale;
        // Flat ends stop the stretch exactly at the end of its span, where round ones would bulge
        // over the trail it continues.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The raised stretch is a shadow, a dark edge showing about 2 on either side and the
        // trail's own colours; the plank bridge below is skipped.
        if (plan.dense) {
            cairo_save(cr);
            cairo_translate(cr, 1.5, 2.5);
            openPath(cr, span);
            strokeColor(cr, {0, 0, 0}, w + 4, 0.3);
            cairo_restore(cr);
            openPath(cr, span);
            strokeColor(cr, darker(look.dirtEdge, 0.2), w + 4, 1, true);
            strokeColor(cr, look.dirt, w - 0.5, 1, true);
            strokeColor(cr, lighter(look.dirt, 0.25), 8 * plan.trailScale, 0.45);
            continue;
        }
        // Its shadow on the trail beneath.
        cairo_save(cr);
        cairo_translate(cr, 2.5, 3.5);
        openPath(cr, span);
        strokeColor(cr, {0, 0, 0}, w + 6, 0.35);
        cairo_restore(cr);
        // Rails, deck and planks.
        openPath(cr, span);
        strokeColor(cr, hex(0x3E2412), w + 6, 1, true);
        // This stroke lets go of the path, so the planks collected next form a path of their own
        // and are stroked together after the loop.
        strokeColor(cr, hex(0xB88A52), w + 1);
        // How far into the next segment the next plank lies, which keeps the spacing even round
        // bends. A segment of 10 gets planks at 0, 4.5 and 9 and leaves 3.5; a following segment
        // of 2 gets none and leaves 1.5.
        double carry = 0;
        for (std::size_t k = 0; k + 1 < span.size(); ++k) {
            const Point a = span[k], b = span[k + 1];
            const double seg = dist(a, b);
            // Repeated points would divide by zero; skipping them leaves the carry as it was.
            if (seg <= 0) continue;
            const double ux = (b.x - a.x) / seg, uy = (b.y - a.y) / seg;
            double s = carry;
            while (s < seg) {
                const Point p{a.x + ux * s, a.y + uy * s};
                // From one side of the deck to the other, at right angles to the segment and as
                // long as the deck is wide.
                cairo_move_to(cr, p.x - uy * (w / 2 + 0.5), p.y + ux * (w / 2 + 0.5));
                cairo_line_to(cr, p.x + uy * (w / 2 + 0.5), p.y - ux * (w / 2 + 0.5));
                s += 4.5;
            }
            carry = s - seg;
        }
        strokeColor(cr, hex(0x6A4424), 1, 0.85);
    }
}

// Where trails really meet at a marker, a trodden round place with stones round it.
void drawJunctions(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    // At scale 1 this is 15, more than the 9.5 of half a two-way surface, so the place swells out
    // beyond the trails that meet in it.
    const double r = 13 * plan.trailScale + 2;
    for (Point j : plan.junctions) {
        cairo_arc(cr, j.x, j.y, r + 2, 0, 2 * M_PI);
        setColor(cr, look.dirtEdge, 0.45);
        cairo_fill(cr);
        cairo_arc(cr, j.x, j.y, r, 0, 2 * M_PI);
        fillRadial(cr, j.x - 3, j.y - 3, r * 1.3, lighter(look.dirt, 0.22), look.dirt);
        // Seeding from the position gives a junction the same stones at every repaint, whatever
        // its place in the list.
        Rng rng(static_cast<std::uint64_t>(j.x * 131 + j.y * 17));
        for (int i = 0; i < 7; ++i) {
            // Stones stand about 0.9 radians apart and move by at most 0.2, so neighbours keep
            // their order and do not touch.
            const double a = i * 2 * M_PI / 7 + rng.range(-0.2, 0.2);
            const Point p{j.x + std::cos(a) * (r - 1), j.y + std::sin(a) * (r - 1)};
            ellipse(cr, p.x, p.y, 1.9, 1.4);
            fillRadial(cr, p.x - 0.6, p.y - 0.6, 2.6, hex(0xE8E0D0), hex(0x7A7264));
        }
    }
}

// Arrows along the one-way tracks, pointing the way they are walked.
void drawTrailArrows(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    int tracks = 0;
    for (const Trail& t : plan.trails) tracks += t.oneWay ? 1 : 0;
    // Many tracks close together get fewer arrows each, so that the map stays readable.
    const double Spacing = tracks > 10 ? 58 : 36;
    // Shared by all the tracks, so arrows of neighbouring tracks keep their distance from one
    // another too.
    std::vector<Point> placed;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Trail& t : plan.trails) {
        if (!t.oneWay) continue;
        double total = 0;
        for (std::size_t i = 0; i + 1 < t.line.size(); ++i) total += dist(t.line[i], t.line[i + 1]);
        // Both are lengths along the line: to the start of the current segment and to the next
        // arrow. The arrows point from one point to the next, so the line must be listed in the
        // direction walked.
        double walked = 0, next = t.gapStart;
        for (std::size_t i = 0; i + 1 < t.line.size(); ++i) {
            const Point a = t.line[i], b = t.line[i + 1];
            const double seg = dist(a, b);
            // With a total of 100, gaps of 20 at both ends and a spacing of 36, arrows fall at 20
            // and 56; 92 lies past 80 and ends the row. A segment may hold several arrows or none.
            while (seg > 0 && next <= walked + seg && next <= total - t.gapEnd) {
                // The share of the segment that lies before the arrow: for 56 in a segment of 30
                // that starts at 50 it is 0.2.
                const double k = (next - walked) / seg;
                const Point p{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
                // Moves on before the tests below; otherwise a crowded place would be tried for
                // ever. A refused arrow is left out, not shifted.
                next += Spacing;
                // Arrows are painted after the bridges, so one over water would lie on the planks.
                bool crowded = plan.isWater(p);
                for (Point q : placed) crowded = crowded || dist(p, q) < 14;
                for (const Trail& other : plan.trails) {
                    // Where a one-way track runs into a two-way path, an arrow on the broad path
                    // would claim a direction for it.
                    if (!other.oneWay && distToPolyline(p, other.line) < 6) crowded = true;
                }
                if (crowded) continue;
                placed.push_back(p);
                const double ang = std::atan2(b.y - a.y, b.x - a.x);
                cairo_save(cr);
                cairo_translate(cr, p.x, p.y);
                cairo_rotate(cr, ang);
                cairo_move_to(cr, -3, -4.2);
                cairo_line_to(cr, 2.5, 0);
                cairo_line_to(cr, -3, 4.2);
                // The arrow's points are already placed, so undoing the turn does not move them.
                cairo_restore(cr);
                strokeColor(cr, darker(look.dirtEdge, 0.2), 2.2, 0.85);
            }
            walked += seg;
        }
    }
}

// Bridges where a trail crosses water.
void drawBridges(cairo_t* cr, const Plan& plan) {
    // Levels without water skip the walk over all the trail points.
    if (plan.lake.empty() && plan.river.empty()) return;
    for (const Trail& t : plan.trails) {
        const std::size_t n = t.line.size();
        std::size_t i = 0;
        while (i < n) {
            if (!plan.isWater(t.line[i])) {
                ++i;
                continue;
            }
            // i and j become the first and last point of one unbroken run in the water, so a trail
            // that meets water twice gets two bridges.
            std::size_t j = i;
            while (j + 1 < n && plan.isWater(t.line[j + 1])) ++j;
            // The bridge reaches two points onto the land at both ends, as far as the line has
            // them. Water at points 5 to 7 of 20 gives the span 3 to 9. The test on i keeps the
            // unsigned subtraction from wrapping round.
            const std::size_t from = i > 1 ? i - 2 : 0, to = std::min(n - 1, j + 2);
            std::vector<Point> span(t.line.begin() + static_cast<std::ptrdiff_t>(from),
                                    t.line.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            // Moves past the run before the size test below, whose continue would otherwise find
            // the same run again without end.
            i = j + 1;
            if (span.size() < 2) continue;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_save(cr);
            cairo_translate(cr, 3, 4);
            openPath(cr, span);
            strokeColor(cr, {0, 0, 0}, 26, 0.3);
            cairo_restore(cr);
            openPath(cr, span);
            strokeColor(cr, hex(0x4A2E16), 26, 1, true);
            // The deck of 20 on the dark 26 leaves a rail of 3 on either side. These widths are
            // fixed and do not follow the trail scale.
            strokeColor(cr, hex(0xB88A52), 20);
            // Planks across the deck.
            double carry = 0;
            // Planks are spaced with a carry as in drawOverpasses, here 5 apart and 20 long.
            for (std::size_t k = 0; k + 1 < span.size(); ++k) {
                const Point a = span[k], b = span[k + 1];
                const double seg = dist(a, b);
                if (seg <= 0) continue;
                const double ux = (b.x - a.x) / seg, uy = (b.y - a.y) / seg;
                double s = carry;
                while (s < seg) {
                    const Point p{a.x + ux * s, a.y + uy * s};
                    cairo_move_to(cr, p.x - uy * 10, p.y + ux * 10);
                    cairo_line_to(cr, p.x + uy * 10, p.y - ux * 10);
                    s += 5;
                }
                carry = s - seg;
            }
            strokeColor(cr, hex(0x6A4424), 1, 0.8);
            // Posts at both ends.
            for (std::size_t end : {std::size_t{0}, span.size() - 1}) {
                const Point p = span[end];
                // The neighbour on the inner side, so the direction worked out below points onto
                // the bridge at both ends and the posts stand 3 inwards from the end.
                const Point q = span[end == 0 ? 1 : end - 1];
                const double seg = std::max(1e-6, dist(p, q));
                const double ux = (q.x - p.x) / seg, uy = (q.y - p.y) / seg;
                for (int side = -1; side <= 1; side += 2) {
                    cairo_arc(cr, p.x - uy * 12 * side + ux * 3, p.y + ux * 12 * side + uy * 3, 3.2,
                              0, 2 * M_PI);
                    setColor(cr, hex(0x4A2E16));
                    cairo_fill_preserve(cr);
                    strokeColor(cr, hex(0x2A1A0A), 1);
                }
            }
        }
    }
}

void drawVignette(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(StageW / 2, StageH / 2, 220, StageW / 2, StageH / 2, 560);
    // Everything within 220 of the middle stays clear; from there the darkening grows to its full
    // strength at 560.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.04, 0.0, 0.38);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Device units per stage unit, measured on a step of 1 to the right. The length of the transformed
// step stays right when the picture is turned, and the limits bound the scale at which the ground
// texture is asked for.
double deviceScale(cairo_t* cr) {
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::clamp(std::hypot(dx, dy), 0.125, 3.0);
}

// The order of the calls is the order of the layers. Props go down before the clearings and
// trails, which cover them; junctions cover the trail ends; overpasses and bridges cover both; the
// arrows lie on top, under the vignette alone.
void paintGround(const PaintContext& ctx, const Plan& plan) {
    cairo_t* cr = ctx.cr;
    const GroundLook look = groundLook(plan.index);
    const double scale = deviceScale(cr);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // Belongs to this function until the destroy at the end. drawRiver borrows it for the islands,
    // so it must outlive that call.
    cairo_surface_t* grass = groundTexture(plan, look, scale);
    if (!plan.river.empty()) {
        cairo_rectangle(cr, 0, 0, StageW, StageH);
        setGroundSource(cr, grass, scale);
        cairo_fill(cr);
        drawRiver(cr, plan, grass, scale);
    } else {
        cairo_rectangle(cr, 0, 0, StageW, StageH);
        setGroundSource(cr, grass, scale);
        cairo_fill(cr);
    }
    if (!plan.lake.empty()) drawLake(cr, plan);
    scatterProps(cr, plan, look);
    drawClearings(cr, plan, look);
    drawTrails(cr, plan, look);
    drawJunctions(cr, plan, look);
    drawOverpasses(cr, plan, look);
    drawBridges(cr, plan);
    drawTrailArrows(cr, plan, look);
    drawVignette(cr);
    cairo_surface_destroy(grass);
    cairo_restore(cr);
}

// A level's plan, worked out when one of its pictures is first painted: planning all the levels
// as the painters are registered would hold up the game's first frame by a fifth of a second.
// Painting happens on one thread only.
class LazyPlan {
public:
    // Keeps a reference and no copy, so the definition must outlive this object.
    explicit LazyPlan(const LevelDef& def) : def_(def) {}
    const Plan& get() {
        // The first call plans the level; later ones return the stored plan, and the reference
        // stays good while this object lives.
        if (!plan_) plan_ = planLevel(def_);
        return *plan_;
    }

private:
    const LevelDef& def_;
    std::optional<Plan> plan_;
};

}  // namespace

void registerLevelPainters() {
    const auto& levels = levelCatalogue();
    for (const LevelDef& def : levels) {
        // Shared by the ground painter and the route painters of the same level, so the level is
        // planned once, by whichever is painted first.
        auto plan = std::make_shared<LazyPlan>(def);
        registerPainter("LevelGround:" + std::to_string(def.index),
                        [plan](const PaintContext& c) { paintGround(c, plan->get()); });
        // The map while a command from one of its ground bases is open.
        for (const BaseDef& b : def.bases) {
            // The key joins level and base name, such as "RouteFocus:3:" and the name. The painter
            // holds references to the level and the base, so the catalogue must stay in place as
            // long as the painters do.
            registerPainter("RouteFocus:" + std::to_string(def.index) + ":" + b.name,
                            [&def, &b, plan](const PaintContext& c) {
                                // Asks the plan for its dense flag alone, yet this plans the whole
                                // level if nothing has done so before.
                                paintRouteFocus(c, def, b, plan->get().dense);
                            });
        }
    }
    // A scene that does not say its level gets plain ground.
    auto plain = std::make_shared<const Plan>();
    // A default plan has nothing to work out, so it is made at once and not through LazyPlan.
    registerPainter("LevelGround", [plain](const PaintContext& c) { paintGround(c, *plain); });
    registerLevelPropPainters();
}

}  // namespace kelvorn::paint
