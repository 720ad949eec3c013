// The effects of combat and command: the dust of a hit, the leader's shield, the two halves of
// the capture flash, the drag arrow and the level banner.
#include <cmath>
#include <string>
#include <utility>

#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// Starts fast and slows to a stop, because the distance still to go is squared: t = 0.5 already
// gives 0.75, while 0 and 1 map to themselves.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}
// Like easeOut, but it passes its goal and settles back: 0 at t = 0, a peak of about 1.12 near t =
// 0.56, and 1 at t = 1. A larger c overshoots further; the factor c + 1 keeps the start at 0.
double easeOutBack(double t) {
    constexpr double c = 1.9;
    const double u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

// A four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, Rgb color, double alpha) {
    // Sizes come from a sine wave that is 0 before a sparkle starts, so such a twinkle is dropped
    // here.
    if (r <= 0 || alpha <= 0) return;
    star(cr, x, y, r, r * 0.28, 4);
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// --- hit: a flash, puffs of dust and flying crumbs ------------------------------------------
void paintAntHit(const PaintContext& ctx) {
    constexpr int Frames = 14;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // Flash.
    const double ft = t / 0.4;
    // The flash takes the first 0.4 of the clip and grows as it fades: at t = 0.2, ft is 0.5, the
    // star's radii are 12.5 and 4.5, and its alpha is 0.475.
    if (ft < 1) {
        star(cr, 0, 0, 7 + 11 * ft, 3 + 3 * ft, 8);
        setColor(cr, mix(hex(0xFFFFFF), hex(0xFFD040), ft), 0.95 * (1 - ft));
        cairo_fill(cr);
    }
    // Dust.
    Rng rng(5);
    // The seed is fixed and the number of draws does not depend on t, so a puff or crumb keeps its
    // own angle and reach from frame to frame. Both loops share one sequence: an extra draw among
    // the puffs would change the values the crumbs get.
    const double spread = easeOut(t);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + rng.range(-0.3, 0.3);
        const double dist = 3 + spread * rng.range(9, 14);
        const double size = 3.5 + spread * rng.range(4, 6.5);
        const double x = std::cos(a) * dist, y = std::sin(a) * dist * 0.8 - spread * 3;
        // t must not pass 1 here: a negative base with a fractional exponent gives NaN.
        const double alpha = 0.85 * std::pow(1 - t, 1.3);
        cairo_arc(cr, x, y, size, 0, 2 * M_PI);
        fillRadial(cr, x - size * 0.3, y - size * 0.4, size * 1.3, hex(0xF2E4C8), hex(0xB09070),
                   alpha);
    }
    // Crumbs.
    for (int i = 0; i < 9; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        const double dist = 5 + spread * rng.range(10, 18);
        // The squared term makes the crumbs fall faster and faster, by 1.5 at t = 0.5 and 6 at t =
        // 1, while spread slows their outward flight.
        const double x = std::cos(a) * dist, y = std::sin(a) * dist + t * t * 6;
        cairo_arc(cr, x, y, rng.range(1, 1.8) * (1 - 0.5 * t), 0, 2 * M_PI);
        setColor(cr, hex(0x4A3020), 1 - t);
        cairo_fill(cr);
    }
    // Strike lines.
    if (t < 0.45) {
        const double lt = t / 0.45;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 5; ++i) {
            // Five lines fan out round straight up, the outer two 1.1 rad (about 63 degrees) to
            // either side.
            const double a = -M_PI / 2 + (i - 2) * 0.55;
            const double r0 = 8 + lt * 8, r1 = 13 + lt * 9;
            cairo_move_to(cr, std::cos(a) * r0, std::sin(a) * r0);
            cairo_line_to(cr, std::cos(a) * r1, std::sin(a) * r1);
        }
        strokeColor(cr, hex(0xFFF6D0), 2.2 * (1 - lt) + 0.5, 1 - lt);
    }
    cairo_restore(cr);
}

// --- shield: a polished shield pops up, glints and fades ------------------------------------
void shieldShape(cairo_t* cr, double s) {
    // Drops any path left over, then traces the right half down from the top point and mirrors it
    // back up. At s = 1 the outline runs from y = -15 to 16, the limits the vertical gradient in
    // paintShield uses.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -15 * s);
    cairo_curve_to(cr, 5 * s, -12 * s, 10 * s, -12 * s, 13 * s, -12.5 * s);
    cairo_curve_to(cr, 13.5 * s, 0, 9 * s, 10 * s, 0, 16 * s);
    cairo_curve_to(cr, -9 * s, 10 * s, -13.5 * s, 0, -13 * s, -12.5 * s);
    cairo_curve_to(cr, -10 * s, -12 * s, -5 * s, -12 * s, 0, -15 * s);
    cairo_close_path(cr);
}

void paintShield(const PaintContext& ctx) {
    constexpr int Frames = 31;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // The shield grows from frame 1 to frame 7 and is at its largest around frame 4, where pop is
    // about 1.11.
    const double pop = easeOutBack(clamp01((f - 1) / 6.0));
    const double fade = 1 - smoothstep(21, Frames, f);
    // At frame 1 pop is 0; the floor of 0.05 keeps the scale, and with it the radii and line
    // widths, above zero.
    const double s = std::max(0.05, pop) * 0.95;
    const double lift = -2 * smoothstep(20, Frames, f);
    cairo_translate(cr, 0, lift);
    // Ripple.
    const double rt = clamp01((f - 2) / 12.0);
    // The ripple shows on frames 3 to 13, so it is gone before the fade starts after frame 21 and
    // needs no fade factor. At frame 8 its radius is 23.75 and its alpha 0.4.
    if (rt > 0 && rt < 1) {
        cairo_arc(cr, 0, 0, 14 + 13 * easeOut(rt), 0, 2 * M_PI);
        strokeColor(cr, hex(0xCFE8FF), 3 * (1 - rt), 0.8 * (1 - rt));
    }
    // Glow behind.
    cairo_arc(cr, 0, 0, 24 * s, 0, 2 * M_PI);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 4, 0, 0, 24 * s);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.8, 0.92, 1, 0.55 * fade);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.8, 0.92, 1, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to a source pattern, so the one from the create call is
    // given back here, once.
    cairo_pattern_destroy(glow);
    // The shield.
    cairo_push_group(cr);
    shieldShape(cr, s);
    // One path serves the fill and both strokes, so the first two calls pass true to keep it. The
    // thin ink line runs down the middle of the wide gold one, leaving gold on both sides.
    fillVertical(cr, -15 * s, 16 * s, hex(0xF4F8FF), hex(0x8AA6C8), 1, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, hex(0xC8961C), 3 * s, 1, true);
    strokeColor(cr, Ink, 0.9 * s);
    // Emblem: a gold chevron.
    cairo_move_to(cr, -6 * s, -2 * s);
    cairo_line_to(cr, 0, 5 * s);
    cairo_line_to(cr, 6 * s, -2 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeColor(cr, hex(0xE0A828), 3.2 * s);
    // Glint sweeping across.
    const double gt = clamp01((f - 6) / 10.0);
    // The glint crosses on frames 7 to 15, once the shield has reached full size, so its slanted
    // band can use fixed coordinates. The clip keeps it on the shield, and the restore after it
    // lifts that clip.
    if (gt > 0 && gt < 1) {
        cairo_save(cr);
        shieldShape(cr, s);
        cairo_clip(cr);
        const double x = -22 + 44 * gt;
        cairo_move_to(cr, x - 4, -18);
        cairo_line_to(cr, x + 3, -18);
        cairo_line_to(cr, x - 7, 18);
        cairo_line_to(cr, x - 14, 18);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The shield was drawn opaque into a group and is now faded as one picture. Fading its parts
    // one by one would let the fill show through the rim and the chevron.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
    // Sparkles at the rim.
    if (f > 4 && f < 24) {
        // k rises from 0 at frame 4 to 1 at frame 14 and back to 0 at frame 24. The sparkles lie
        // outside the group, so they multiply in fade themselves.
        const double k = std::sin((f - 4) / 20.0 * M_PI);
        twinkle(cr, 10 * s, -12 * s, 4.5 * k, {1, 1, 1}, 0.95 * fade);
        twinkle(cr, -11 * s, 4 * s, 3 * k, {1, 1, 1}, 0.8 * fade);
    }
    cairo_restore(cr);
}

// --- capture, front: a burst of rays and a ring -----------------------------------------------
void paintCaptureFront(const PaintContext& ctx) {
    constexpr int Frames = 16;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const double k = std::sin(t * M_PI);
    // Rays.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + t * 0.5;
        // Odd rays get 0.6 of the extra length: at t = 0.5 the rays start at 18, and even ones
        // reach 40, odd ones 34.4.
        const double r0 = 10 + 16 * t, r1 = r0 + 8 + 14 * k * ((i % 2) ? 0.6 : 1);
        cairo_move_to(cr, std::cos(a) * r0, std::sin(a) * r0);
        cairo_line_to(cr, std::cos(a) * r1, std::sin(a) * r1);
        strokeColor(cr, hex(0xFFE890), 3.2 * (1 - t) + 0.6, 0.9 * (1 - t * t));
    }
    // Ring.
    const double r = 8 + 28 * easeOut(t);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    strokeColor(cr, hex(0xFFFFFF), 5 * (1 - t) + 0.5, 0.95 * (1 - t));
    // Flash at the start.
    if (t < 0.3) {
        const double ft = t / 0.3;
        cairo_arc(cr, 0, 0, 18 * (0.6 + ft), 0, 2 * M_PI);
        fillRadial(cr, 0, 0, 18 * (0.6 + ft), hex(0xFFFFFF), hex(0xFFE070), 0.8 * (1 - ft));
    }
    // Sparkles.
    Rng rng(41);
    for (int i = 0; i < 6; ++i) {
        const double a = rng.range(0, 2 * M_PI), d = rng.range(14, 32);
        // Sparkles start one after another: the first lives from t = 0 to 0.625, the sixth from
        // about 0.28 to 0.91, so the last has ended before the clip does.
        const double phase = clamp01(t * 1.6 - i * 0.09);
        const double size = 4.5 * std::sin(phase * M_PI);
        twinkle(cr, std::cos(a) * d, std::sin(a) * d - t * 6, size, {1, 1, 1}, 0.95);
    }
    cairo_restore(cr);
}

// --- capture, back: a glowing ring spreading on the ground ------------------------------------
void paintCaptureBack(const PaintContext& ctx) {
    constexpr int Frames = 20;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const double alpha = std::pow(1 - t, 1.2);
    cairo_translate(cr, 0, 12);
    // Flattens the circles below into ellipses lying on the ground. Radii and line widths are
    // still given unflattened, so the rim also comes out thinner at the top and bottom than at the
    // sides.
    cairo_scale(cr, 1, 0.45);
    const double r = 22 + 31 * easeOut(t);
    // Soft glow filling the ring.
    cairo_arc(cr, 0, 0, r + 6, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r + 6);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.45 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 0.88, 0.45, 0.35 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The bright rim.
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    strokeColor(cr, hex(0xFFF4C0), 9 * (1 - t) + 2, alpha);
    cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * M_PI);
    strokeColor(cr, hex(0xFFFFFF), 3 * (1 - t) + 1, alpha * 0.6);
    cairo_restore(cr);
}

// --- the drag arrow: pointing up from the source base -------------------------------------------
void paintActionCursor(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    // The arrow's length comes from the clip's bounds: the origin is at the tail, and boundsY is
    // negative because the arrow points up. A clip without room above the origin draws nothing.
    const double length = -c.boundsY;
    const double half = c.boundsW / 2 - 1;
    if (length <= 0 || half <= 0) return;
    cairo_save(cr);
    clipToBounds(cr, c);
    const double tip = -length + 1.5;
    // Head and tail offset shrink with short arrows so that a shaft remains: length 100 gives a
    // head of 18 and a start of -10, length 20 a head of 9 and a start of -4.
    const double headLen = std::min(18.0, length * 0.45);
    const double neck = tip + headLen;
    const double start = -std::min(10.0, length * 0.2);
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, tip);
        cairo_line_to(cr, half, neck);
        cairo_line_to(cr, half * 0.45, neck - 1);
        cairo_line_to(cr, half * 0.24, start);
        // Rounds off the tail, running from the shaft's right side through the bottom to its left
        // side.
        cairo_arc(cr, 0, start, half * 0.24, 0, M_PI);
        cairo_line_to(cr, -half * 0.45, neck - 1);
        cairo_line_to(cr, -half, neck);
        cairo_close_path(cr);
    };
    outline();
    // The arrow grows more solid from tail to tip. Below start the gradient repeats its first
    // stop, so the rounded tail gets the faintest colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, start, 0, tip);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.72, 0.25, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.62, 0.12, 0.95);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, hex(0x5A2000), 1.6, 0.75);
    // A light core along the shaft and the head.
    cairo_move_to(cr, 0, start - 2);
    cairo_line_to(cr, 0, neck + 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeColor(cr, hex(0xFFF6DC), 1.6, 0.6);
    cairo_move_to(cr, 0, tip + 4);
    cairo_line_to(cr, half * 0.55, neck - 2);
    strokeColor(cr, hex(0xFFF6DC), 1.2, 0.7);
    cairo_restore(cr);
}

// --- the level banner: a ribbon behind the number ---------------------------------------------
void paintLevelInfo(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const Rgb red = hex(0xB8321E), redDark = hex(0x6E1A0E);
    // Swallow tails behind the ends.
    for (int side = -1; side <= 1; side += 2) {
        // s mirrors the same points to the left and right. The tails come before the ribbon, whose
        // ends at 92 cover their inner edges at 82.
        const double s = side;
        cairo_new_path(cr);
        cairo_move_to(cr, s * 82, -14);
        cairo_line_to(cr, s * 109, -14);
        cairo_line_to(cr, s * 99, 4);
        cairo_line_to(cr, s * 109, 22);
        cairo_line_to(cr, s * 82, 22);
        cairo_close_path(cr);
        setColor(cr, redDark);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 1.5, 0.8);
        // The fold where the tail goes behind.
        cairo_move_to(cr, s * 92, 14);
        cairo_line_to(cr, s * 92, 28);
        cairo_line_to(cr, s * 82, 22);
        cairo_close_path(cr);
        setColor(cr, darker(redDark, 0.4));
        cairo_fill(cr);
    }
    // The ribbon, curving gently.
    auto ribbon = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, -92, -30);
        cairo_curve_to(cr, -40, -38, 40, -38, 92, -30);
        cairo_line_to(cr, 92, 14);
        cairo_curve_to(cr, 40, 6, -40, 6, -92, 14);
        cairo_close_path(cr);
    };
    softShadow(cr, 0, 14, 96, 14, 0.35);
    ribbon();
    // The ribbon's upper edge bows to y = -36 in the middle and its lower corners lie at 14, so
    // the gradient spans its full height.
    fillVertical(cr, -36, 14, hex(0xE0553A), red, 1, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, Ink, 2, 0.85);
    // Gold stitching.
    cairo_save(cr);
    // The stitches run 5 inside the ribbon's upper and lower edges. The dash is set between a save
    // and a restore, or the outlines drawn later would be dashed too.
    const double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, -88, -25);
    cairo_curve_to(cr, -40, -33, 40, -33, 88, -25);
    cairo_move_to(cr, -88, 9);
    cairo_curve_to(cr, -40, 1, 40, 1, 88, 9);
    strokeColor(cr, Gold, 1.3, 0.9);
    cairo_restore(cr);
    // A medallion under the number.
    cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
    fillRadial(cr, -8, -10, 44, hex(0xFFE58A), hex(0xC8901C), 1, true);
    strokeColor(cr, Ink, 2, 0.85);
    cairo_arc(cr, 0, 0, 29, 0, 2 * M_PI);
    setColor(cr, hex(0x7A2412));
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xFFF0B0), 1.2, 0.8);
    // The word, on the ribbon either side of the medallion.
    TextLook look;
    look.size = 14;
    look.color = Cream;
    look.outlineAlpha = 0.6;
    look.spacing = 1.2;
    look.face = Face::Display;
    // x = -63 is halfway between the ribbon's left end at -92 and the medallion's edge at -34; the
    // middle star sits at 63 to match.
    centredText(cr, "LEVEL", -63, -7, look);
    // Stars on the right balance the word.
    for (int i = 0; i < 3; ++i) {
        star(cr, 50 + i * 13, -13 + (i == 1 ? -2 : 0), i == 1 ? 6 : 4.5, i == 1 ? 2.6 : 2, 5);
        setColor(cr, Gold);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 0.9, 0.8);
    }
    cairo_restore(cr);
}

// --- the warriors a blow took, floating over the hill -------------------------------------------
void paintHitNumber(const PaintContext& ctx) {
    const Clip& c = ctx.clip;
    // Returns before the save, so no state is left unbalanced when there is nothing to write.
    if (!c.text || c.text->empty()) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, c);
    TextLook look;
    look.size = c.textStyle.size;
    look.color = hex(c.textStyle.color);
    look.outline = hex(0x2A0A04);
    look.outlineAlpha = 1;
    look.face = Face::Display;
    // The text is placed by its baseline, so it goes 0.36 of the size below the middle of the
    // bounds: 7.2 for a size of 20.
    centredText(cr, *c.text, c.boundsX + c.boundsW / 2,
                c.boundsY + c.boundsH / 2 + look.size * 0.36, look);
    cairo_restore(cr);
}

// --- the new owner's colour sweeping over a captured hill ----------------------------------------
// A band of the owner's colour climbs the hill from its foot to its top in the first half, with
// a bright edge, and the whole wash fades off it in the second half.
void paintCaptureSweep(const PaintContext& ctx, Owner owner) {
    constexpr int Frames = 20;
    cairo_t* cr = ctx.cr;
    const OwnerLook& look = ownerLook(owner);
    const double t = progress(ctx.frame, Frames);
    // The climb ends at t = 0.5 and the fade starts at 0.45, so the two overlap slightly and the
    // wash never stands still.
    const double climb = smoothstep(0, 0.5, t);
    const double fade = 1 - smoothstep(0.45, 1, t);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // The hill's outline, a little larger than any of the three hills.
    auto hill = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, -32, 15);
        cairo_curve_to(cr, -32, -6, -17, -25, 0, -25);
        cairo_curve_to(cr, 17, -25, 32, -6, 32, 15);
        cairo_curve_to(cr, 20, 22, -20, 22, -32, 15);
        cairo_close_path(cr);
    };
    // Both limits lie just outside the outline, so the band starts unseen below the hill and ends
    // past its crest. Halfway through the climb, at t = 0.25, the edge is at -2.
    const double foot = 22, top = -26;
    const double edge = foot + (top - foot) * climb;
    hill();
    cairo_clip(cr);
    cairo_rectangle(cr, -40, edge, 80, foot - edge + 2);
    fillVertical(cr, edge, foot, lighter(look.main, 0.25), look.main, 0.72 * fade);
    if (climb < 1) {
        cairo_move_to(cr, -40, edge);
        cairo_line_to(cr, 40, edge);
        strokeColor(cr, lighter(look.light, 0.5), 3, 0.9 * fade);
    }
    cairo_restore(cr);
}

// --- "no trail": a release on a base that the pressed base's trails do not reach ---------------
// A red ring with a bar across a scrap of trail pops onto the base, with the words below it,
// and fades after a moment.
void paintNoTrail(const PaintContext& ctx) {
    constexpr int Frames = 30;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    // The sign swells from 0.6 to about 1.1 between frames 3 and 4, eases to 0.95 at frame 5, then
    // holds at 1.
    const double pop = f <= 5 ? 0.6 + 0.5 * std::sin((f / 5.0) * M_PI * 0.75) : 1.0;
    // Full strength up to frame 22, half at frame 26, nothing from frame 30 on.
    const double alpha = f < 22 ? 1.0 : (Frames - f) / 8.0;
    if (alpha <= 0) return;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_push_group(cr);
    // This inner save confines the pop to the sign; the words below keep their size, though they
    // fade with it in the same group.
    cairo_save(cr);
    cairo_translate(cr, 0, -14);
    cairo_scale(cr, pop, pop);
    // The scrap of trail, and the sign over it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -12, 10);
    cairo_curve_to(cr, -4, 2, 4, -2, 12, -10);
    strokeColor(cr, hex(0x6E4E2C), 8, 0.9, true);
    strokeColor(cr, hex(0xD8B47A), 5);
    cairo_arc(cr, 0, 0, 20, 0, 2 * M_PI);
    // Starts a separate piece of the path, so no line joins the circle to the bar. The bar's ends
    // are about 19.8 from the centre and meet the ring at 20.
    cairo_move_to(cr, -14, -14);
    cairo_line_to(cr, 14, 14);
    strokeColor(cr, hex(0x2A0A04), 8.5, 0.8, true);
    strokeColor(cr, hex(0xE8342A), 5);
    cairo_restore(cr);
    // The words on a dark pill below it.
    TextLook look;
    look.size = 14;
    look.color = hex(0xFFE2D0);
    look.outlineAlpha = 0;
    look.face = Face::Display;
    // Measured with the same look that draws the words, plus 7 of padding at each end. The corner
    // radius of 9.5 is half the height of 19, which makes the ends half circles.
    const double w = textWidth(cr, "no trail", look) + 14;
    roundedRect(cr, -w / 2, 14, w, 19, 9.5);
    setColor(cr, hex(0x2A0A04), 0.85);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xE8342A), 1.5);
    centredText(cr, "no trail", 0, 28.5, look);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace

void registerEffectPainters() {
    registerPainter("AntHit", paintAntHit);
    registerPainter("ShieldEffect", paintShield);
    registerPainter("CaptureEffect1", paintCaptureFront);
    registerPainter("CaptureEffect2", paintCaptureBack);
    registerPainter("ActionCursor", paintActionCursor);
    registerPainter("LevelInfo", paintLevelInfo);
    registerPainter("HitNumber", paintHitNumber);
    registerPainter("NoTrailMark", paintNoTrail);
    for (const auto& [name, owner] :
         {std::pair{"us", Owner::Us}, std::pair{"neutral", Owner::Neutral},
          std::pair{"enemy1", Owner::Enemy1}, std::pair{"enemy2", Owner::Enemy2}}) {
        // The sweep needs an owner besides the context, so a lambda carries it, copied because it
        // outlives this loop. The keys come out as "CaptureSweep:us" and so on; name is a plain
        // character pointer, so the prefix must be a std::string for + to join them.
        registerPainter(std::string("CaptureSweep:") + name,
                        [owner](const PaintContext& c) { paintCaptureSweep(c, owner); });
    }
}

}  // namespace kelvorn::paint
