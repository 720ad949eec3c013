// The props of single levels: level 5's swimming ant and floating apple, the coins rising from
// a mine, and the glints on level 11's lake.
#include <algorithm>
#include <cmath>

#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// Quick at first and slowing to a stop: 0.5 gives 0.75, and the slope reaches zero at 1. Past 1
// the value falls again, so t has to stay within 0 to 1.
double easeOutQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Rings on the water round a floating thing.
void ripples(cairo_t* cr, double cx, double cy, double rx, double phase, double alpha) {
    for (int i = 0; i < 2; ++i) {
        // The two rings run half a cycle apart. Each grows from 0.7 to 1.2 of rx while its alpha
        // falls to zero, so the jump back to the small size is not seen. With phase 0.3, k is 0.3
        // and 0.8, and the rings stand at 0.85 and 1.1 of rx.
        const double k = std::fmod(phase + i * 0.5, 1.0);
        ellipse(cr, cx, cy, rx * (0.7 + 0.5 * k), rx * 0.32 * (0.7 + 0.5 * k));
        strokeColor(cr, {1, 1, 1}, 1.2, alpha * (1 - k));
    }
}

// The swimming ant of level 5, seen from above, swimming right; `out` floats it on its back.
void swimmingAnt(cairo_t* cr, bool out, double wobble) {
    const Rgb body = hex(0x5A3A2A), light = hex(0x9A6A50);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Water around the body.
    ellipse(cr, 0, 2, 17, 6);
    setColor(cr, hex(0x2E6E9E), 0.35);
    cairo_fill(cr);
    if (!out) {
        // The wake behind it.
        cairo_move_to(cr, -8, -3);
        cairo_line_to(cr, -22, -7);
        cairo_move_to(cr, -8, 5);
        cairo_line_to(cr, -22, 9);
        strokeColor(cr, {1, 1, 1}, 1.4, 0.55);
        // Paddling legs.
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 3; ++i) {
                const double x = -2 + i * 3;
                cairo_move_to(cr, x, side * 2);
                // Multiplying the wobble by side swings the legs of the two sides in opposite
                // directions, as in paddling. Legs are stroked before the body, which covers their
                // inner ends.
                cairo_line_to(cr, x - 2 + wobble * side, side * 7);
            }
        }
        strokeColor(cr, Ink, 1.2);
    } else {
        // Legs in the air.
        for (int i = 0; i < 3; ++i) {
            const double x = -3 + i * 3;
            cairo_move_to(cr, x, -1);
            cairo_line_to(cr, x - 1 + wobble, -9);
            cairo_line_to(cr, x + 1 + wobble, -11);
        }
        strokeColor(cr, Ink, 1.2);
    }
    // The body goes from rear to front, each part overlapping the edge of the one before: this one
    // spans x -13 to -1, the middle -2.9 to 3.9 and the head 2.9 to 10.1. Changing the order
    // changes which outline shows at the joints.
    ellipse(cr, -7, 0, 6, 4.6);
    fillRadial(cr, -8, -2, 8, light, body, 1, true);
    strokeColor(cr, Ink, 1);
    ellipse(cr, 0.5, 0, 3.4, 2.6);
    fillRadial(cr, 0, -1, 4, light, body, 1, true);
    strokeColor(cr, Ink, 0.9);
    cairo_arc(cr, 6.5, 0, 3.6, 0, 2 * M_PI);
    fillRadial(cr, 6, -1.5, 4.5, light, body, 1, true);
    strokeColor(cr, Ink, 0.9);
    if (out) {
        // Dizzy crosses for eyes.
        for (int side = -1; side <= 1; side += 2) {
            const double ex = 7.5, ey = side * 1.5;
            cairo_move_to(cr, ex - 1, ey - 1);
            cairo_line_to(cr, ex + 1, ey + 1);
            cairo_move_to(cr, ex + 1, ey - 1);
            cairo_line_to(cr, ex - 1, ey + 1);
        }
        strokeColor(cr, Cream, 0.9);
    } else {
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, 8, side * 1.6, 0.9, 0, 2 * M_PI);
            setColor(cr, Cream);
            cairo_fill(cr);
        }
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 9, side * 1.5);
            cairo_curve_to(cr, 11, side * 3, 12, side * 4, 14, side * 4.5);
        }
        strokeColor(cr, Ink, 0.9);
    }
}

void paintSwimmer(const PaintContext& ctx) {
    if (ctx.frame == 2) return;  // the hit animation draws this frame
    cairo_t* cr = ctx.cr;
    // Keeps the clip, and the round line cap that swimmingAnt sets, from carrying over into later
    // drawing.
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const bool out = ctx.frame == 3;
    // A constant phase, so the rings stand still in this pose; only the hit animation moves them.
    ripples(cr, 0, 2, 16, 0.3, 0.5);
    swimmingAnt(cr, out, 0);
    cairo_restore(cr);
}

// The ant hit by a click: a splash, then it spins over onto its back under circling stars.
void paintSwimmerHit(const PaintContext& ctx) {
    constexpr int Frames = 46;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    const double t = progress(f, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    ripples(cr, 0, 2, 16, t * 4, 0.6);
    // Splash.
    if (f <= 12) {
        // Runs from 0 at frame 1 to 1 at frame 12, the last frame with drops.
        const double st = (f - 1) / 11.0;
        // Seeded afresh with the same number on each frame, so every drop keeps its angle and
        // flies on one path instead of jumping about.
        Rng rng(9);
        for (int i = 0; i < 7; ++i) {
            const double a = -M_PI / 2 + rng.range(-1.1, 1.1);
            const double d = 4 + 10 * easeOutQuad(st);
            // The squared term pulls the drops back down, since y grows downwards. A drop thrown
            // straight up is at -6 at the start, -10 halfway and -2 at the end.
            const double x = std::cos(a) * d, y = std::sin(a) * d + 14 * st * st - 2;
            cairo_arc(cr, x, y, 1.6 * (1 - st) + 0.4, 0, 2 * M_PI);
            setColor(cr, hex(0xD8F0FF), 1 - st);
            cairo_fill(cr);
        }
    }
    // It rolls over in the first frames.
    const bool out = f > 8;
    // The inner save confines the rocking to the ant; the stars drawn afterwards stay level.
    cairo_save(cr);
    cairo_rotate(cr, 0.25 * std::sin(f * 0.7) * (1 - t));
    swimmingAnt(cr, out, std::sin(f * 1.3) * 1.5 * (1 - t));
    cairo_restore(cr);
    // Stars circling over its head.
    if (f > 4) {
        for (int i = 0; i < 3; ++i) {
            // The stars sit a third of a turn apart and advance 0.35 radians a frame, about 18
            // frames for a full circle.
            const double a = f * 0.35 + i * 2 * M_PI / 3;
            const double x = 6 + std::cos(a) * 8, y = -7 + std::sin(a) * 3;
            star(cr, x, y, 2.6, 1.1, 5);
            setColor(cr, Gold);
            cairo_fill_preserve(cr);
            strokeColor(cr, Ink, 0.6);
        }
    }
    cairo_restore(cr);
}

// The apple of level 5, hovering over its spot.
void apple(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // Cairo's save and restore do not cover the current path, so anything left in it would be
    // filled along with the apple.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -9);
    cairo_curve_to(cr, 6, -14, 15, -10, 14, 0);
    cairo_curve_to(cr, 13, 9, 7, 14, 0, 12);
    cairo_curve_to(cr, -7, 14, -13, 9, -14, 0);
    cairo_curve_to(cr, -15, -10, -6, -14, 0, -9);
    cairo_close_path(cr);
    fillRadial(cr, -5, -5, 18, hex(0xFF7A6A), hex(0xB01818), 1, true);
    // Line widths are scaled too: at size 1.2 this outline comes out 1.44 wide.
    strokeColor(cr, hex(0x4A0808), 1.2);
    ellipse(cr, -6, -4, 3, 2);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -9);
    cairo_curve_to(cr, 0, -12, 1, -14, 2, -16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeColor(cr, hex(0x5A3A1A), 1.8);
    cairo_move_to(cr, 1.5, -13);
    cairo_curve_to(cr, 4, -17, 9, -17, 11, -15);
    cairo_curve_to(cr, 8, -12, 4, -12, 1.5, -13);
    fillVertical(cr, -17, -12, hex(0x9ADA60), hex(0x4A8A2A), 1, true);
    strokeColor(cr, hex(0x2A4A12), 0.8);
    cairo_restore(cr);
}

void paintApple(const PaintContext& ctx) {
    if (ctx.frame != 1) return;  // frames 2 and 3 hold the shaking and leaving animations
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 17, 11, 3.5, 0.35);
    apple(cr, 0, -3, 1.2);
    cairo_restore(cr);
}

void paintAppleShake(const PaintContext& ctx) {
    constexpr int Frames = 11;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 17, 11, 3.5, 0.35);
    // The pivot moves down to y 9, near the foot of the apple, so that it rocks rather than spins
    // about its middle. Drawing it at -12 from there puts it back at -3, where paintApple has it.
    // The shadow is already drawn and stays still.
    cairo_translate(cr, 0, 9);
    // Two full swings that die away; both factors are zero at t = 1, so the apple ends upright.
    cairo_rotate(cr, 0.3 * std::sin(t * 4 * M_PI) * (1 - t));
    apple(cr, 0, -12, 1.2);
    cairo_restore(cr);
}

// The apple leaves its spot: it jumps up, spins and vanishes in a puff of sparkles.
void paintAppleLeave(const PaintContext& ctx) {
    constexpr int Frames = 15;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 17, 11 * (1 - t), 3.5 * (1 - t), 0.35);
    if (t < 0.7) {
        // Rescales the first 70% of the animation to 0 to 1. The apple starts in its resting pose,
        // at y -3 and size 1.2, and by the end has risen to -11 and shrunk to 0.36.
        const double k = t / 0.7;
        cairo_save(cr);
        cairo_translate(cr, 0, -3 - 8 * easeOutQuad(k));
        cairo_rotate(cr, k * 2.5);
        apple(cr, 0, 0, 1.2 * (1 - 0.7 * k));
        cairo_restore(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double d = 4 + 14 * easeOutQuad(t);
        // Largest halfway through and nothing at either end, where the test below skips the star.
        const double size = 3.5 * std::sin(t * M_PI);
        if (size > 0.1) {
            star(cr, std::cos(a) * d, -8 + std::sin(a) * d, size, size * 0.3, 4);
            setColor(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Coins rising from a mine: one as the animation starts, then two a loop.
void paintMineCoins(const PaintContext& ctx) {
    constexpr int Life = 30;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    // Zero stands for no coin, which works because real starts are 1 or later. The windows are
    // frames 1 to 30, 33 to 62 and 67 to 96; they must not overlap, as only one coin is drawn per
    // frame.
    int start = 0;
    if (f >= 1 && f < 1 + Life) {
        start = 1;
    } else if (f >= 33 && f < 33 + Life) {
        start = 33;
    } else if (f >= 67 && f < 67 + Life) {
        start = 67;
    }
    if (start == 0) return;
    const double t = static_cast<double>(f - start) / Life;
    // Fades in from a third to full by t = 0.1, then out from t = 0.6.
    const double alpha = std::min(1.0, (t + 0.05) / 0.15) * (1 - smoothstep(0.6, 1, t));
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const double y = 7 - 15 * easeOutQuad(t);
    const double turn = std::cos(t * 3 * M_PI);
    // The width follows the cosine for one and a half turns. The floor of 0.15 leaves a thin edge
    // when the coin is side on, and the sign of turn picks the lighter or darker face.
    const double rx = 5.5 * std::max(0.15, std::abs(turn));
    // Coin and plus are drawn opaque into a group and faded as one picture. Fading each stroke by
    // itself would let the layers show through one another.
    cairo_push_group(cr);
    ellipse(cr, 0, y, rx, 5.5);
    fillRadial(cr, -1.5, y - 1.5, 7, hex(0xFFF2A0), turn > 0 ? hex(0xD09010) : hex(0xA87010), 1,
               true);
    strokeColor(cr, hex(0x6A4506), 1);
    if (std::abs(turn) > 0.5) {
        ellipse(cr, 0, y, rx * 0.55, 3);
        strokeColor(cr, hex(0xA87010), 0.8);
    }
    // A plus beside it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 8.5, y - 6);
    cairo_line_to(cr, 8.5, y - 1);
    cairo_move_to(cr, 6, y - 3.5);
    cairo_line_to(cr, 11, y - 3.5);
    // The plus is stroked twice, wide and dark, then narrow and yellow, leaving a rim of 0.8 on
    // each side.
    strokeColor(cr, Ink, 3.2, 0.7, true);
    strokeColor(cr, hex(0xFFE27A), 1.6);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// A glint on the water: it flashes in its first frames and rests dark for the remainder.
void paintSparkle(const PaintContext& ctx) {
    constexpr int Flash = 12;
    const int f = ctx.frame;
    if (f > Flash) return;
    cairo_t* cr = ctx.cr;
    // The half-frame offset makes the flash symmetrical and never quite zero: about 0.13 at frames
    // 1 and 12, and 0.99 at frames 6 and 7.
    const double k = std::sin((f - 0.5) / Flash * M_PI);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    star(cr, 0, 0, 6.5 * k, 1.2 * k, 4);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 1.6 * k, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// The painters above have internal linkage, so they can be reached from elsewhere only through the
// names given here.
void registerLevelPropPainters() {
    registerPainter("l5_swim_object1", paintSwimmer);
    registerPainter("l5_swim_object1.hit", paintSwimmerHit);
    registerPainter("l5_swim_object2", paintApple);
    registerPainter("l5_swim_object2.shake", paintAppleShake);
    registerPainter("l5_swim_object2.leave", paintAppleLeave);
    registerPainter("anim_mine_increment", paintMineCoins);
    registerPainter("L11_woter_glisti.sparkle", paintSparkle);
}

}  // namespace kelvorn::paint
