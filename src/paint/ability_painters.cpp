// The abilities at work: the ant thrown by the catapult, the two halves of the population boom's
// effect, the shadow of the bomber bird with its bomb, and the bee that carries reinforcements in.
#include <cmath>
#include <iterator>

#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// --- the thrown ant: an ant tumbling head over heels, seen from above ---------------------------
// The clip itself draws the wind streaming past (it faces right, so behind is to the left); its
// part `body` draws the tumbling ant, one sixteenth of a turn a frame.
void paintJumpStreaks(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const int f = ((ctx.frame - 1) % 4 + 4) % 4;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double y = -6 + i * 6;
        const double x0 = -11 - (i == 1 ? 0 : 2) - f * 0.8;
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x0 - (i == 1 ? 9 : 6), y);
        strokeColor(cr, {1, 1, 1}, 1.4, 0.6);
    }
    cairo_restore(cr);
}

void paintTumblingAnt(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const OwnerLook& us = ownerLook(Owner::Us);
    const int f = ((ctx.frame - 1) % 16 + 16) % 16;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_rotate(cr, f * M_PI / 8);
    cairo_scale(cr, 1.2, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_push_group(cr);
    // Legs flung out stiff, every which way.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            const double hip = 2.6 - i * 1.6;
            const double a = side * (0.55 + i * 0.55);
            cairo_move_to(cr, hip, 0);
            cairo_line_to(cr, hip + std::cos(a) * 5.5, std::sin(a) * 5.5);
            cairo_line_to(cr, hip + std::cos(a * 1.15) * 9, std::sin(a * 1.15) * 9);
        }
    }
    strokeColor(cr, Ink, 1.3);
    // Abdomen, waist, thorax and head.
    ellipse(cr, -5.4, 0, 5.2, 4.2);
    fillRadial(cr, -4.4, -1.6, 8, lighter(us.main, 0.35), darker(us.main, 0.25), 1, true);
    strokeColor(cr, Ink, 1);
    ellipse(cr, 2.0, 0, 3.0, 2.2);
    fillRadial(cr, 2.5, -1, 4, lighter(us.main, 0.3), darker(us.main, 0.2), 1, true);
    strokeColor(cr, Ink, 0.9);
    ellipse(cr, 6.5, 0, 3.0, 2.9);
    fillRadial(cr, 7, -1, 4, lighter(us.main, 0.25), darker(us.main, 0.3), 1, true);
    strokeColor(cr, Ink, 0.9);
    // Wide eyes: it did not ask to fly.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 7.4, side * 1.4, 1.1, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 0.5);
        cairo_arc(cr, 7.7, side * 1.4, 0.45, 0, 2 * M_PI);
        setColor(cr, Ink);
        cairo_fill(cr);
    }
    // Antennae blown about.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 8.6, side * 1.2);
        cairo_curve_to(cr, 10.5, side * 2.5, 11, side * 5, 10, side * 6.5);
    }
    strokeColor(cr, Ink, 0.9);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // The dark outline round the whole ant, as round the marching ones.
    setColor(cr, hex(0x140A06));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * 1.3, std::sin(a) * 1.3);
        cairo_mask(cr, shape);
        cairo_restore(cr);
    }
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
}

void paintJumpShadow(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 0, 13, 6, 0.42);
    cairo_restore(cr);
}

// --- population boom, back: a warm glow with a ring of hearts spreading on the ground -----------
void paintLoveBack(const PaintContext& ctx) {
    constexpr int Frames = 20;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    const double alpha = std::sin(t * M_PI) * 0.9 + (t < 0.5 ? 0.1 : 0);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_save(cr);
    cairo_translate(cr, 0, 12);
    cairo_scale(cr, 1, 0.5);
    const double r = 24 + 28 * easeOut(t);
    cairo_arc(cr, 0, 0, r + 8, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r + 8);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.7, 0.82, 0.55 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.45, 0.65, 0.4 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.65, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    strokeColor(cr, hex(0xFFD0E0), 6 * (1 - t) + 1.5, alpha);
    cairo_restore(cr);
    // Small hearts riding the ring.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + t * 0.6;
        const double x = std::cos(a) * r, y = 12 + std::sin(a) * r * 0.5;
        heart(cr, x, y - 2, 7 * (1 - 0.4 * t));
        setColor(cr, hex(0xFF5A8A), alpha);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// --- population boom, front: hearts rising and bursting into sparkles ---------------------------
void paintLoveFront(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // The big heart: pops up, beats, then bursts.
    const double pop = clamp01((f - 1) / 6.0);
    const double beat = 1 + 0.12 * std::sin(std::max(0, f - 7) * 0.9);
    const double fade = 1 - smoothstep(18, 26, f);
    if (fade > 0) {
        const double s = (0.4 + 0.6 * easeOut(pop)) * beat;
        const double y = -6 - 10 * smoothstep(1, 26, f);
        heart(cr, 0, y, 30 * s);
        cairo_push_group(cr);
        heart(cr, 0, y, 30 * s);
        fillRadial(cr, -5 * s, y - 6 * s, 22 * s, hex(0xFFB0C8), hex(0xE02860), 1, true);
        strokeColor(cr, hex(0x6A0A26), 1.6);
        heart(cr, -6 * s, y - 6 * s, 7 * s);
        setColor(cr, {1, 1, 1}, 0.65);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        cairo_new_path(cr);
    }
    // Little hearts floating up.
    Rng rng(71);
    for (int i = 0; i < 7; ++i) {
        const double start = 3 + i * 2.5;
        const double lt = (f - start) / 16.0;
        if (lt <= 0 || lt >= 1) continue;
        const double x = rng.range(-30, 30) + std::sin(lt * 6 + i) * 3;
        const double y = 18 - lt * 52;
        heart(cr, x, y, rng.range(7, 11) * (1 - 0.3 * lt));
        setColor(cr, i % 2 ? hex(0xFF7AA2) : hex(0xFFC0D4), 1 - lt * lt);
        cairo_fill(cr);
    }
    // The burst.
    if (f >= 18) {
        const double bt = clamp01((f - 18) / 15.0);
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            const double d = 8 + 26 * easeOut(bt);
            const double size = 5 * (1 - bt);
            star(cr, std::cos(a) * d, -16 + std::sin(a) * d, size, size * 0.3, 4);
            setColor(cr, i % 2 ? hex(0xFFFFFF) : hex(0xFFD0E0), 1 - bt);
            cairo_fill(cr);
        }
        cairo_arc(cr, 0, -16, 6 + 24 * easeOut(bt), 0, 2 * M_PI);
        strokeColor(cr, hex(0xFFE0EA), 3 * (1 - bt) + 0.3, 0.9 * (1 - bt));
    }
    cairo_restore(cr);
}

// --- the bird's shadow: a great bird gliding over the map, seen only as its shadow -------------
void paintBirdShadow(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // Seen from above: a short body along the flight, broad wings with fingered tips to either
    // side, a fanned tail. The upper half is listed; the lower half mirrors it.
    static const Point half[] = {
        {17, 0},   {15, -2.5}, {11, -3},    {8, -5},     {6.5, -11},    {4, -17},     {1, -23},
        {-2, -28}, {-4, -27},  {-4.5, -24}, {-7, -26},   {-7.5, -22.5}, {-10, -23.5}, {-10, -19},
        {-8, -13}, {-5.5, -6}, {-8, -4},    {-15, -7.5}, {-16.5, -4.5}, {-17, -1.5},
    };
    auto bird = [cr] {
        cairo_new_path(cr);
        const int n = static_cast<int>(std::size(half));
        cairo_move_to(cr, half[0].x, half[0].y);
        for (int i = 1; i < n; ++i) cairo_line_to(cr, half[i].x, half[i].y);
        for (int i = n - 1; i >= 0; --i) cairo_line_to(cr, half[i].x, -half[i].y);
        cairo_close_path(cr);
    };
    cairo_scale(cr, 1.55, 1.04);
    // A soft edge: the same outline, grown and fainter.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 3; i >= 1; --i) {
        bird();
        strokeColor(cr, hex(0x101820), i * 2.0, 0.08);
    }
    bird();
    setColor(cr, hex(0x101820), 0.32);
    cairo_fill(cr);
    cairo_restore(cr);
}

// --- the bomb: it falls from high above, strikes on frame 19 and bursts -------------------------
void paintBomb(cairo_t* cr, double y, double spin) {
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    cairo_rotate(cr, spin);
    // Fins.
    cairo_move_to(cr, -4, -8);
    cairo_line_to(cr, -6, -13);
    cairo_line_to(cr, 6, -13);
    cairo_line_to(cr, 4, -8);
    cairo_close_path(cr);
    setColor(cr, hex(0x8A2A1A));
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 1);
    ellipse(cr, 0, 0, 7, 9);
    fillRadial(cr, -2.5, -3, 11, hex(0x70707A), hex(0x141418), 1, true);
    strokeColor(cr, Ink, 1);
    ellipse(cr, -2.5, -3, 1.8, 3);
    setColor(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintBirdBomb(const PaintContext& ctx) {
    constexpr int Strike = 19, Frames = 37;
    constexpr double Height = 150;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    if (f < Strike) {
        const double t = clamp01((f - 1) / static_cast<double>(Strike - 1));
        const double y = -Height * (1 - t * t);
        // The shadow on the target grows as the bomb comes down.
        softShadow(cr, 0, 10, 6 + 14 * t, 3 + 6 * t, 0.2 + 0.35 * t);
        // Streak above the bomb.
        if (t > 0.15) {
            cairo_move_to(cr, 0, y - 14);
            cairo_line_to(cr, 0, y - 14 - 30 * t);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            strokeColor(cr, {1, 1, 1}, 3, 0.35);
        }
        paintBomb(cr, y, 0.2 * std::sin(f * 0.8));
    } else {
        const double t = clamp01((f - Strike) / static_cast<double>(Frames - Strike));
        // Smoke rising.
        Rng rng(19);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + rng.range(-0.3, 0.3);
            const double d = 6 + 22 * easeOut(t) * rng.range(0.7, 1.1);
            const double x = std::cos(a) * d, y = std::sin(a) * d * 0.55 - 40 * t * t - 4;
            const double r = 7 + 9 * easeOut(t);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            fillRadial(cr, x - r * 0.3, y - r * 0.4, r * 1.3, hex(0xB8B0A8), hex(0x5A524C),
                       0.85 * (1 - t));
        }
        // Fireball.
        const double ft = clamp01(t / 0.45);
        if (ft < 1) {
            const double r = 10 + 18 * easeOut(ft);
            star(cr, 0, -6, r * 1.25, r * 0.7, 10);
            setColor(cr, hex(0xFF8A20), 1 - ft);
            cairo_fill(cr);
            cairo_arc(cr, 0, -6, r * 0.75, 0, 2 * M_PI);
            fillRadial(cr, 0, -8, r, hex(0xFFFFD0), hex(0xFFC030), 1 - ft);
        }
        // Shock ring on the ground.
        cairo_save(cr);
        cairo_translate(cr, 0, 8);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 10 + 28 * easeOut(t), 0, 2 * M_PI);
        cairo_restore(cr);
        strokeColor(cr, hex(0xFFF0C0), 4 * (1 - t) + 0.5, 0.9 * (1 - t));
        // Flying bits.
        for (int i = 0; i < 10; ++i) {
            const double a = rng.range(M_PI, 2 * M_PI);
            const double d = 8 + 30 * easeOut(t);
            const double x = std::cos(a) * d, y = std::sin(a) * d + 40 * t * t - 4;
            cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
            setColor(cr, hex(0x3A2A1A), 1 - t);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// --- the carrier: a bumblebee bringing an ant (frame 1) and flying off without it (frame 2) -----
void paintCarrier(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const bool loaded = ctx.frame == 1;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 2, 17, 12, 3, 0.25);
    cairo_translate(cr, 0, loaded ? -3 : 2);
    cairo_scale(cr, 1.1, 1.1);
    carrierBee(cr, loaded, loaded ? 0.15 : -0.15);
    cairo_restore(cr);
}

}  // namespace

void registerAbilityPainters() {
    registerPainter("KelvornJump1", paintJumpStreaks);
    registerPainter("KelvornJump1.body", paintTumblingAnt);
    registerPainter("KelvornJump1Shadow", paintJumpShadow);
    registerPainter("LoveEffect1", paintLoveBack);
    registerPainter("LoveEffect2", paintLoveFront);
    registerPainter("BirdShadow.shadow", paintBirdShadow);
    registerPainter("BirdBomb", paintBirdBomb);
    registerPainter("Reinforcments", paintCarrier);
}

}  // namespace kelvorn::paint
