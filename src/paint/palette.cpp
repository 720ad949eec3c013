/*
 * Holds the drawing tools the painters share: colours and owners' looks, shapes, gradients, text,
 * smooth curves, seeded noise, easing and a few ready-made figures. The shape functions only add
 * to the current path; fillVertical, fillRadial and strokeColor then paint it and clear it unless
 * told to preserve it. Text is measured first, which also selects the font the outline is built
 * with. The random and noise functions depend only on their seed, state and arguments, so a
 * painter that starts from a fixed seed can repeat its picture.
 */
#include "paint/palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace kelvorn::paint {

// Blends each channel in a straight line from a at t = 0 to b at t = 1; t isn't clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
// darker(c, 0.45) keeps 55% of each channel, so 0.8 becomes 0.44.
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}
void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Frame 2 and numbers outside 1 to 4 give the neutral owner.
Owner ownerOfFrame(int frame) {
    switch (frame) {
        case 1:
            return Owner::Us;
        case 3:
            return Owner::Enemy1;
        case 4:
            return Owner::Enemy2;
        default:
            return Owner::Neutral;
    }
}

const OwnerLook& ownerLook(Owner owner, Palette palette) {
    using B = OwnerLook::Banner;
    using R = OwnerLook::Ring;
    // The rows must follow the numeric order of Owner: row i is paired with colour i, and the
    // finished table is indexed by the owner's value.
    static constexpr std::array<std::pair<B, R>, OwnerCount> marks{{
        {B::Round, R::Solid},
        {B::None, R::None},
        {B::Triangle, R::Striped},
        {B::Square, R::Dotted},
    }};
    auto looksOf = [](Palette p) {
        std::array<OwnerLook, OwnerCount> out{};
        const auto& colours = ownerColours(p);
        for (std::size_t i = 0; i < OwnerCount; ++i) {
            out[i] = {hex(colours[i].main), hex(colours[i].light), hex(colours[i].dark),
                      marks[i].first, marks[i].second};
        }
        return out;
    };
    // Both tables are built once, on the first call, and live until the program ends, so callers
    // may keep the returned reference.
    static const std::array<OwnerLook, OwnerCount> standard = looksOf(Palette::Standard);
    static const std::array<OwnerLook, OwnerCount> colourBlind = looksOf(Palette::ColourBlind);
    const auto& looks = palette == Palette::ColourBlind ? colourBlind : standard;
    return looks[static_cast<std::size_t>(owner)];
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping the radius at half the shorter side keeps the corner arcs from overlapping: a 14 by
    // 6 box asked for 5 gets 3.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right, and cairo_arc itself adds the straight edge from
    // the end of one to the start of the next.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A scale of zero would put the cairo context into an error state and stop all later drawing,
    // so an empty ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before anyone strokes the path, so the line keeps an even width instead
    // of being stretched with the circle.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and moves half a point at a time: five points make ten corners, 36
        // degrees apart, on the outer and inner radius in turn.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    // The heart is about size wide. It goes from the bottom tip up the left side to the notch and
    // back down by the mirrored curves.
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.7, cx - s * 1.05, cy + s * 0.2, cx - s,
                   cy - s * 0.3);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.15, cy - s * 1.05, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s,
                   cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.2, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha,
                  bool preserve) {
    // y0 and y1 are in the same coordinates as the path; parts of the path beyond them take the
    // nearest end colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha,
                bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void strokeColor(cairo_t* cr, Rgb c, double width, double alpha, bool preserve) {
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    if (preserve) {
        cairo_stroke_preserve(cr);
    } else {
        cairo_stroke(cr);
    }
}

// Fills a shape of its own, so call it with an empty path, or what is pending is filled too. rx
// and ry must not be zero.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    // The alpha falls slowly and then fast: 0.4 in the middle is 0.28 at 60% of the radius and 0
    // at the rim, so no edge shows.
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace {

void selectFont(cairo_t* cr, const TextLook& look) {
    selectFace(cr, look.face, look.bold, look.size);
}

// Adds the text's outline to the path, letter by letter when it is spaced out.
void textPath(cairo_t* cr, std::string_view text, double x, double baseline, const TextLook& look) {
    if (look.spacing == 0) {
        cairo_move_to(cr, x, baseline);
        // cairo needs a terminated string, which a string_view doesn't promise, hence the copy.
        cairo_text_path(cr, std::string(text).c_str());
        return;
    }
    double pen = x;
    // Every byte is placed as a letter of its own, so spaced text has to be plain ASCII.
    for (char ch : text) {
        const char letter[2] = {ch, 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, letter, &ext);
        cairo_move_to(cr, pen, baseline);
        cairo_text_path(cr, letter);
        // The advance, unlike the inked width, also counts for a space.
        pen += ext.x_advance + look.spacing;
    }
}

}  // namespace

double textWidth(cairo_t* cr, std::string_view text, const TextLook& look) {
    selectFont(cr, look);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, std::string(text).c_str(), &ext);
    // There is one gap fewer than letters: five letters spaced by 2 add 8. The test for empty text
    // matters because size() - 1 would wrap round to a huge number.
    const double extra = text.empty() ? 0 : look.spacing * static_cast<double>(text.size() - 1);
    return ext.x_advance + extra;
}

void centredText(cairo_t* cr, std::string_view text, double x, double baseline,
                 const TextLook& look) {
    // This has to come before textPath, which relies on the font selected here.
    const double w = textWidth(cr, text, look);
    cairo_new_path(cr);
    textPath(cr, text, x - w / 2, baseline, look);
    if (look.outlineAlpha > 0) {
        setColor(cr, look.outline, look.outlineAlpha);
        // Half of the line lies outside the letters: size 20 gives a width of 4 and a visible rim
        // of 2. Below size 7.5 the width stays at 1.5.
        cairo_set_line_width(cr, std::max(1.5, look.size / 5));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, look.color);
    cairo_fill(cr);
}

namespace {

// The Bézier control points of the Catmull-Rom segment from p1 to p2.
void catmullControls(Point p0, Point p1, Point p2, Point p3, Point& c1, Point& c2) {
    // The slope at a point is half the distance between its neighbours, and a Bézier handle is a
    // third of the slope, hence a sixth. For x = 0, 6, 12, 18 the handles are at 8 and 10.
    constexpr double k = 1.0 / 6.0;
    c1 = {p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k};
    c2 = {p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k};
}

}  // namespace

void smoothPath(cairo_t* cr, const std::vector<Point>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // At either end the missing neighbour is replaced by the end point itself, so the curve
        // starts and stops exactly on the given points.
        const Point p0 = pts[i == 0 ? 0 : i - 1];
        const Point p3 = pts[std::min(i + 2, n - 1)];
        Point c1, c2;
        catmullControls(p0, pts[i], pts[i + 1], p3, c1, c2);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, pts[i + 1].x, pts[i + 1].y);
    }
}

std::vector<Point> smoothPolyline(const std::vector<Point>& pts, int stepsPerSegment) {
    std::vector<Point> out;
    if (pts.empty()) return out;
    out.push_back(pts[0]);
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point p0 = pts[i == 0 ? 0 : i - 1];
        const Point p3 = pts[std::min(i + 2, n - 1)];
        Point c1, c2;
        catmullControls(p0, pts[i], pts[i + 1], p3, c1, c2);
        const Point a = pts[i], d = pts[i + 1];
        // Starts at 1 because the segment's first point is already in the list. Four points with 8
        // steps give 1 + 3 * 8 = 25 points.
        for (int s = 1; s <= stepsPerSegment; ++s) {
            const double t = static_cast<double>(s) / stepsPerSegment;
            const double u = 1 - t;
            // The four weights add up to 1; halfway they are 0.125, 0.375, 0.375 and 0.125.
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            out.push_back({b0 * a.x + b1 * c1.x + b2 * c2.x + b3 * d.x,
                           b0 * a.y + b1 * c1.y + b2 * c2.y + b3 * d.y});
        }
    }
    return out;
}

double Rng::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits, divided by 2 to the 53rd, give a double from 0 up to but not including 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

double lattice(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic makes overflow wrap in a defined way, also for negative coordinates.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393U +
                      static_cast<std::uint32_t>(y) * 668265263U + seed * 2246822519U;
    h = (h ^ (h >> 13)) * 1274126177U;
    h ^= h >> 16;
    // The low 24 bits become a value from 0 to 1, both included.
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double fade(double t) {
    // The slope is zero at 0 and 1, so neighbouring noise cells meet without a crease.
    return t * t * (3 - 2 * t);
}

}  // namespace

double valueNoise(double x, double y, std::uint32_t seed) {
    // Floor, unlike a plain cast, also works below zero: -0.3 falls in cell -1 with fraction 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, half the weight and about twice the detail. Dividing by
        // the summed weights (1.75 for three octaves) keeps the result from 0 to 1; octaves must
        // be at least 1.
        sum += amp * valueNoise(x * freq, y * freq, seed + static_cast<std::uint32_t>(i) * 101U);
        norm += amp;
        amp *= 0.5;
        freq *= 2.03;
    }
    return sum / norm;
}

double progress(int frame, int frames) {
    // A single frame counts as finished, which also avoids dividing by zero. Otherwise frame 3 of
    // 5 gives 0.5.
    if (frames <= 1) return 1;
    return clamp01(static_cast<double>(frame - 1) / (frames - 1));
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x) {
    // The edges must differ but may be swapped for a falling ramp: from 10 to 0, x = 2 gives t =
    // 0.8 and a result of 0.896.
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

void clipToBounds(cairo_t* cr, const Clip& clip) {
    cairo_rectangle(cr, clip.boundsX, clip.boundsY, clip.boundsW, clip.boundsH);
    // A clip can only shrink until the state is restored, so callers save first.
    cairo_clip(cr);
}

// The carrier: a bumblebee with an ant hanging below it.
void carrierBee(cairo_t* cr, bool withAnt, double wingLift) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (withAnt) {
        // The ant held by its arms.
        cairo_move_to(cr, -2, 3);
        cairo_line_to(cr, -1, 8);
        cairo_move_to(cr, 3, 3);
        cairo_line_to(cr, 2, 8);
        strokeColor(cr, Ink, 1.2);
        const OwnerLook& us = ownerLook(Owner::Us);
        ellipse(cr, 0.5, 14.5, 3.6, 4.6);
        fillRadial(cr, 0, 13, 5, us.light, us.main, 1, true);
        strokeColor(cr, Ink, 1);
        cairo_arc(cr, 0.5, 8.8, 2.6, 0, 2 * M_PI);
        setColor(cr, us.main);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 1);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0.5, 12);
            cairo_line_to(cr, 0.5 + side * 5, 14 + side * 0.5);
            cairo_move_to(cr, 0.5, 15);
            cairo_line_to(cr, 0.5 + side * 4.5, 19);
        }
        strokeColor(cr, Ink, 1);
    }
    // Wings.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 2 - 1, -6);
        // side mirrors the angle, and wingLift adds to a resting tilt of 0.5 radians.
        cairo_rotate(cr, side * (0.5 + wingLift));
        ellipse(cr, side * 6, -3, 7.5, 4.2);
        cairo_restore(cr);
        setColor(cr, hex(0xEAF6FF), 0.8);
        cairo_fill_preserve(cr);
        strokeColor(cr, hex(0x34506A), 1);
    }
    // Striped body.
    ellipse(cr, 0, -1, 10, 7);
    fillRadial(cr, -3, -4, 12, hex(0xFFE060), hex(0xE0A010), 1, true);
    strokeColor(cr, Ink, 1.3);
    // The stripes are plain bars taller than the body, so they are clipped to its outline, which
    // is built again because the stroke cleared it.
    cairo_save(cr);
    ellipse(cr, 0, -1, 10, 7);
    cairo_clip(cr);
    for (double sx : {-3.5, 2.5}) cairo_rectangle(cr, sx, -9, 2.8, 16);
    setColor(cr, hex(0x2A1A10));
    cairo_fill(cr);
    cairo_restore(cr);
    // Head with an eye, looking ahead to the right.
    cairo_arc(cr, 10, -2, 4.2, 0, 2 * M_PI);
    setColor(cr, hex(0x2A1A10));
    cairo_fill(cr);
    cairo_arc(cr, 11.4, -3, 1.3, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_move_to(cr, 12, -5.5);
    cairo_curve_to(cr, 13.5, -9, 15, -9.5, 16, -9);
    strokeColor(cr, Ink, 1);
}

void beginIcon(cairo_t* cr, double cx, double cy, double s) {
    // The caller must restore this state once the icon is done; until then the line widths scale
    // with s too.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void finishIcon(cairo_t* cr, bool fill) {
    setColor(cr, Ink, 0.55);
    cairo_set_line_width(cr, fill ? 3 : 5);
    cairo_stroke_preserve(cr);
    setColor(cr, Cream);
    if (fill) {
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
}

}  // namespace kelvorn::paint
