/*
 * Draws the reusable pieces that shell pictures are built from, straight into the caller's Cairo
 * context, so they stack back to front in the order of the calls. The wide pieces (sky, hills,
 * meadow) work in stage coordinates from x = 0, while the ant and the anthill move and scale the
 * context themselves and put it back. Scattered detail comes from generators seeded by the caller
 * or the owner, so a picture looks the same each time it is painted. The registering wrapper at
 * the end undoes whatever clip, transform or line style a painter leaves behind.
 */
#include "paint/shell_scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "paint/menu_buttons.h"

namespace kelvorn::paint::scenery {

using namespace menu;

// Scales the context so that a picture designed at dw × dh fits the clip's bounds, centred.
void fitDesign(cairo_t* cr, const Clip& c, double dw, double dh) {
    // The smaller ratio wins, so the whole design fits and the other direction gets the margin:
    // 800 × 600 in bounds of 400 × 150 gives min(0.5, 0.25) = 0.25.
    const double s = std::min(c.boundsW / dw, c.boundsH / dh);
    // Moving before scaling keeps the centre offset in unscaled units. Afterwards (0, 0) is the
    // centre of the bounds and the design runs from -dw/2 to dw/2. Nothing is saved here, so the
    // caller must restore the context.
    cairo_translate(cr, c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2);
    cairo_scale(cr, s, s);
}

// Fields not set here, the face among them, keep TextLook's own defaults, so titles and ribbons
// set the face afterwards.
TextLook look(double size, Rgb color, Rgb outline, double outlineAlpha, bool bold) {
    TextLook t;
    t.size = size;
    t.color = color;
    t.outline = outline;
    t.outlineAlpha = outlineAlpha;
    t.bold = bold;
    return t;
}

// A title with a soft drop shadow under its outline.
void titleText(cairo_t* cr, std::string_view text, double x, double baseline, double size,
               Rgb color, Rgb outline) {
    TextLook shadow = look(size, {0, 0, 0}, {0, 0, 0}, 0.35);
    shadow.face = Face::Display;
    cairo_save(cr);
    // The shadow's fill and outline go into a group that is faded as one; fading them singly would
    // show where they overlap. Its offset follows the text size: 40 gives 2 to the right and 2.8
    // down.
    cairo_push_group(cr);
    centredText(cr, text, x + size * 0.05, baseline + size * 0.07, shadow);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    cairo_restore(cr);
    TextLook front = look(size, color, outline);
    front.face = Face::Display;
    centredText(cr, text, x, baseline, front);
}

// --- scenery -------------------------------------------------------------------------------------

void skyGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, 0, y0, StageW, y1 - y0);
    fillVertical(cr, y0, y1, top, bottom);
}

void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    // Each puff is an x offset, a y offset and a radius, all times s. At s = 1 the cloud spans
    // from -48 to 50 across and from -32 to 28 down.
    const double puffs[][3] = {{-30, 4, 18}, {-8, -8, 24}, {18, -2, 20}, {36, 8, 14}, {4, 10, 18}};
    for (const auto& p : puffs) {
        // Without a new sub-path, Cairo would join each circle to the end of the last one with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    setColor(cr, {1, 1, 1}, alpha);
    // The circles are filled in one go and wind the same way, so their overlaps merge instead of
    // showing as denser patches when alpha is below 1.
    cairo_fill(cr);
}

// Rolling hills across the stage from `y`, lighter far away.
void hills(cairo_t* cr, double y, Rgb far, Rgb near, std::uint64_t seed) {
    // Both layers draw from one generator, so the nearer ridge goes on from the numbers the
    // farther one left and gets a different outline.
    Rng rng(seed);
    for (int layer = 0; layer < 2; ++layer) {
        const double base = y + layer * 26;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, StageH);
        cairo_line_to(cr, 0, base);
        double x = 0;
        // The last hump may end beyond the right edge; the outline then returns to the stage's
        // corner, so no gap is left there.
        while (x < StageW) {
            const double step = rng.range(140, 240);
            // The peak is the height of the two control points, not of the crest. The curve
            // reaches three quarters of the way, so 18 to 46 gives hills about 13.5 to 34.5 high.
            const double peak = base - rng.range(18, 46);
            cairo_curve_to(cr, x + step * 0.3, peak, x + step * 0.7, peak, x + step, base);
            x += step;
        }
        cairo_line_to(cr, StageW, StageH);
        cairo_close_path(cr);
        const Rgb c = layer == 0 ? far : mix(far, near, 0.5);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

// The meadow below `y`: grass with tufts, small flowers and pebbles.
void meadow(cairo_t* cr, double y, std::uint64_t seed, double dim) {
    cairo_rectangle(cr, 0, y, StageW, StageH - y);
    fillVertical(cr, y, StageH, darker(hex(0x8CC85A), dim), darker(hex(0x5A9A38), dim));
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 260; ++i) {
        const double tx = rng.range(0, StageW);
        const double ty = rng.range(y + 6, StageH);
        // Tufts grow towards the viewer: the factor runs from about 0.6 at the top of the meadow
        // to 1.6 at the bottom. y must lie above StageH, since their difference is the divisor.
        const double h = rng.range(3, 7) * (0.6 + (ty - y) / (StageH - y));
        // Three blades fan out from nearly one root, with tips spread twice as wide as their feet,
        // and share a single stroke.
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, tx + b * 1.5, ty);
            cairo_line_to(cr, tx + b * 3, ty - h);
        }
        strokeColor(cr, darker(hex(0x3E7A28), dim), 1.1, 0.55);
    }
    const std::array<Rgb, 4> petals{hex(0xFFFFFF), hex(0xFFD84A), hex(0xF4A0C8), hex(0xC8A8F0)};
    for (int i = 0; i < 60; ++i) {
        const double fx = rng.range(0, StageW), fy = rng.range(y + 10, StageH);
        // The bound of below() has to match the number of petal colours, or the index leaves the
        // array.
        const Rgb p = petals[static_cast<std::size_t>(rng.below(4))];
        // Five petals sit 72 degrees apart on a circle of radius 2.2; with a radius of 1.6 each
        // they leave little open middle, which the centre dot covers.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, fx + std::cos(a) * 2.2, fy + std::sin(a) * 2.2, 1.6, 0, 2 * M_PI);
        }
        setColor(cr, darker(p, dim), 0.9);
        cairo_fill(cr);
        cairo_arc(cr, fx, fy, 1.2, 0, 2 * M_PI);
        setColor(cr, darker(hex(0xE8A020), dim));
        cairo_fill(cr);
    }
}

// A sandy trail along the points.
void trail(cairo_t* cr, const std::vector<Point>& pts, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    smoothPath(cr, pts);
    // The path is kept for the second stroke. The first is 4 wider, so a darker edge of 2 shows on
    // either side of the sand.
    strokeColor(cr, hex(0x9A7048), width + 4, 0.6, true);
    strokeColor(cr, hex(0xD9B688), width);
}

// An anthill seen from the side, its foot centred on (cx, cy), in an owner's colours.
void anthill(cairo_t* cr, double cx, double cy, double s, Owner owner) {
    const OwnerLook& o = ownerLook(owner);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    softShadow(cr, 0, 2, 62, 14, 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, -58, 0);
    cairo_curve_to(cr, -50, -40, -22, -66, 0, -66);
    cairo_curve_to(cr, 22, -66, 50, -40, 58, 0);
    cairo_close_path(cr);
    fillRadial(cr, -14, -44, 80, mix(Soil, o.light, 0.35), mix(SoilDark, o.dark, 0.25), 1, true);
    strokeColor(cr, Ink, 2.2);
    // Grains of earth.
    Rng rng(static_cast<std::uint64_t>(owner) * 7 + 3);
    // The seed comes from the owner alone, so a hill's grains stay put from one painting to the
    // next and differ between owners.
    for (int i = 0; i < 40; ++i) {
        const double gx = rng.range(-46, 46);
        // A parabola stands in for the hill's outline: -66 in the middle, about -24.5 at gx = 46.
        // Adding 8 keeps grains below the edge. Past a gx of about 52 the lower limit would cross
        // the upper one of -4, so gx stops well short of that.
        const double top = -66 * (1 - (gx / 58) * (gx / 58));
        const double gy = rng.range(top + 8, -4);
        ellipse(cr, gx, gy, rng.range(1.2, 2.6), rng.range(0.8, 1.6));
        setColor(cr, SoilDark, 0.35);
        cairo_fill(cr);
    }
    // The entrance.
    ellipse(cr, 0, -30, 11, 8);
    setColor(cr, hex(0x1A0E06));
    cairo_fill(cr);
    // The owner's banner.
    cairo_move_to(cr, 4, -64);
    cairo_line_to(cr, 4, -100);
    strokeColor(cr, Ink, 3.2, 1, true);
    strokeColor(cr, hex(0x9A6A3A), 1.6);
    cairo_move_to(cr, 5, -100);
    cairo_curve_to(cr, 16, -104, 24, -94, 34, -97);
    cairo_line_to(cr, 34, -79);
    cairo_curve_to(cr, 24, -76, 16, -86, 5, -82);
    cairo_close_path(cr);
    fillVertical(cr, -100, -80, o.light, o.main, 1, true);
    strokeColor(cr, Ink, 1.8);
    cairo_restore(cr);
}

// A cartoon ant seen from the side, walking right, its feet on (x, y). `phase` (0..1) moves the
// legs; `leaf` has it carry a leaf over its head.
void sideAnt(cairo_t* cr, double x, double y, double s, Rgb body, double phase, bool leaf) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // The body bobs twice in each walking cycle while the feet stay at y = 0. Phases 0 and 1 give
    // the same pose, so the walk loops without a jump.
    const double bob = std::sin(phase * 4 * M_PI) * 0.8;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Legs: three pairs swinging in turn.
    for (int i = 0; i < 3; ++i) {
        const double hip = -3 + i * 4.5;
        // Each pair runs a third of a cycle ahead of the one before, and its two legs swing
        // opposite ways. At phase 0.25 the first pair has swing 4 and hip -3, which puts its feet
        // at 2 and -8.
        const double swing = std::sin((phase + i / 3.0) * 2 * M_PI) * 4;
        cairo_move_to(cr, hip, -8 + bob);
        cairo_line_to(cr, hip + swing * 0.5 + 1.5, -4 + bob);
        cairo_line_to(cr, hip + swing + 1, 0);
        cairo_move_to(cr, hip, -8 + bob);
        cairo_line_to(cr, hip - swing * 0.5 - 1.5, -4 + bob);
        cairo_line_to(cr, hip - swing - 1, 0);
    }
    // The legs are stroked before the body is filled, so the body hides where they join.
    strokeColor(cr, Ink, 1.5);
    // Abdomen, waist and head.
    ellipse(cr, -11, -10 + bob, 8, 6.5);
    fillRadial(cr, -13, -13 + bob, 10, lighter(body, 0.35), body, 1, true);
    strokeColor(cr, Ink, 1.4);
    ellipse(cr, 0, -9 + bob, 4.5, 3.6);
    fillRadial(cr, -1, -10 + bob, 6, lighter(body, 0.35), body, 1, true);
    strokeColor(cr, Ink, 1.3);
    cairo_arc(cr, 9, -12 + bob, 5.5, 0, 2 * M_PI);
    fillRadial(cr, 8, -14 + bob, 7, lighter(body, 0.35), body, 1, true);
    strokeColor(cr, Ink, 1.3);
    // Eye and antennae.
    cairo_arc(cr, 11, -13.5 + bob, 1.9, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, 11.6, -13.5 + bob, 1, 0, 2 * M_PI);
    setColor(cr, Ink);
    cairo_fill(cr);
    const double wave = std::sin(phase * 2 * M_PI) * 1.5;
    cairo_move_to(cr, 10, -17 + bob);
    cairo_curve_to(cr, 11, -21, 14, -23 + wave, 17, -22 + wave);
    cairo_move_to(cr, 8, -17 + bob);
    cairo_curve_to(cr, 8, -22, 10, -25 - wave, 13, -25 - wave);
    strokeColor(cr, Ink, 1.2);
    if (leaf) {
        // The leaf held up over its back.
        cairo_move_to(cr, 3, -12 + bob);
        cairo_line_to(cr, -2, -22 + bob);
        strokeColor(cr, hex(0x3A6A1A), 1.4);
        // The inner save keeps the leaf's shift and its tilt of about 20 degrees, front end up,
        // away from the ant's own coordinates.
        cairo_save(cr);
        cairo_translate(cr, -4, -25 + bob);
        cairo_rotate(cr, -0.35);
        cairo_new_path(cr);
        cairo_move_to(cr, -14, 0);
        cairo_curve_to(cr, -8, -9, 8, -9, 14, 0);
        cairo_curve_to(cr, 8, 7, -8, 7, -14, 0);
        cairo_close_path(cr);
        fillVertical(cr, -8, 6, hex(0x9AD85A), hex(0x4A9A2A), 1, true);
        strokeColor(cr, hex(0x24501A), 1.2);
        cairo_move_to(cr, -12, 0);
        cairo_line_to(cr, 12, 0);
        strokeColor(cr, hex(0x2E6A1E), 0.9, 0.8);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// A ribbon banner with a title, centred on (cx, cy).
void ribbon(cairo_t* cr, double cx, double cy, double w, std::string_view title, Rgb cloth,
            double size) {
    const double h = size * 1.5;
    const Rgb dark = darker(cloth, 0.4);
    // The two tails mirror each other and are drawn first, starting 12 inside the cloth so that it
    // covers their inner ends. A width of 220 puts their tips 128 from the centre.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        const double ex = cx + side * (w / 2 + 18);
        cairo_move_to(cr, cx + side * (w / 2 - 12), cy - h / 2 + 8);
        cairo_line_to(cr, ex, cy - h / 2 + 8);
        cairo_line_to(cr, ex - side * 12, cy + 4);
        cairo_line_to(cr, ex, cy + h / 2 + 8);
        cairo_line_to(cr, cx + side * (w / 2 - 12), cy + h / 2 + 8);
        cairo_close_path(cr);
        setColor(cr, dark);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy - h / 2);
    cairo_curve_to(cr, cx - w / 4, cy - h / 2 - 6, cx + w / 4, cy - h / 2 - 6, cx + w / 2,
                   cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy + h / 2);
    cairo_curve_to(cr, cx + w / 4, cy + h / 2 - 6, cx - w / 4, cy + h / 2 - 6, cx - w / 2,
                   cy + h / 2);
    cairo_close_path(cr);
    fillVertical(cr, cy - h / 2, cy + h / 2, lighter(cloth, 0.2), cloth, 1, true);
    strokeColor(cr, Ink, 2.2);
    TextLook ribbon = look(size, Cream, darker(cloth, 0.6));
    ribbon.face = Face::Display;
    // Text is placed by its baseline, so it goes a third of the size below the middle to look
    // centred.
    centredText(cr, title, cx, cy + size * 0.33, ribbon);
}

// A small five-pointed star.
void goldStar(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, r * 0.45, 5);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.6, hex(0xFFF2A0), hex(0xE0A018), 1, true);
    // The outline thins with the star but never below 1: radius 24 gives 4, radius 3 still gives
    // 1.
    strokeColor(cr, hex(0x6A4506), std::max(1.0, r / 6));
}

// Every picture of the shell keeps within its clip's bounds, whatever its scenery reaches for.
void clipped(std::string art, Painter painter) {
    // The closure owns the painter, so it lasts as long as the registration does.
    registerPainter(std::move(art), [painter = std::move(painter)](const PaintContext& ctx) {
        cairo_save(ctx.cr);
        // Cairo can only narrow a clip, so the save and restore around the painter are what lift
        // it again for the next picture.
        clipToBounds(ctx.cr, ctx.clip);
        painter(ctx);
        cairo_restore(ctx.cr);
    });
}

}  // namespace kelvorn::paint::scenery
