/*
 * Paints the menus' icons, buttons and panels with cairo, in the units of the context it is given.
 * A button takes this path: registerButton stores a painter under an art name, that painter calls
 * paintButton, which clips to the clip's bounds and hands them to drawButton, which calls drawIcon
 * last so the icon lies on the finished face. Shapes are layered from back to front, and paths are
 * kept or rebuilt between fill and stroke because painting in cairo uses up the path. Changes to
 * the clip or transform sit between a save and a restore, so they don't reach the caller.
 */
#include "paint/menu_buttons.h"

#include <algorithm>
#include <cmath>

namespace kelvorn::paint::menu {

// Icon paths are written for a box reaching about 9 units each way from the origin; beginIcon
// moves that box to (cx, cy) and scales it, so at s = 1.3 it spans about 23 units.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    // This leaves a saved state open that the restore after the switch closes, so a case must end
    // with break; a return would leave the caller's context moved and scaled.
    beginIcon(cr, cx, cy, s);
    auto finish = [cr](bool fill) { finishIcon(cr, fill); };
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Play:
            cairo_move_to(cr, -5, -8);
            cairo_line_to(cr, 8, 0);
            cairo_line_to(cr, -5, 8);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Scroll:
            roundedRect(cr, -7, -8.5, 14, 17, 2);
            finish(true);
            for (double y : {-4.0, 0.0, 4.0}) {
                cairo_move_to(cr, -4, y);
                cairo_line_to(cr, 4, y);
            }
            // The lines go on the cream sheet in dark brown, since finish would paint them cream
            // as well.
            strokeColor(cr, darker(Earthy.bottom, 0.3), 1.4);
            break;
        case Icon::Unlock:
            // With y growing downwards this half circle passes over the top, from (-1, -3) to (8,
            // -3). The right leg then ends at y = 0, well clear of the lock's body, whose right
            // edge is at x = 3.
            cairo_arc(cr, 3.5, -3, 4.5, M_PI, 2 * M_PI);
            cairo_line_to(cr, 8, 0);
            finish(false);
            roundedRect(cr, -8, -1, 11, 9.5, 1.8);
            finish(true);
            break;
        case Icon::Trash:
            cairo_move_to(cr, -6, -4);
            cairo_line_to(cr, -4.5, 8.5);
            cairo_line_to(cr, 4.5, 8.5);
            cairo_line_to(cr, 6, -4);
            cairo_close_path(cr);
            finish(true);
            cairo_move_to(cr, -8, -6.5);
            cairo_line_to(cr, 8, -6.5);
            cairo_move_to(cr, -2, -8.5);
            cairo_line_to(cr, 2, -8.5);
            finish(false);
            break;
        case Icon::Check:
            cairo_move_to(cr, -7, 0);
            cairo_line_to(cr, -2, 6);
            cairo_line_to(cr, 8, -6);
            finish(false);
            break;
        case Icon::Cross:
            cairo_move_to(cr, -6, -6);
            cairo_line_to(cr, 6, 6);
            cairo_move_to(cr, 6, -6);
            cairo_line_to(cr, -6, 6);
            finish(false);
            break;
        case Icon::Upgrade:
            cairo_move_to(cr, 0, -8.5);
            cairo_line_to(cr, 7.5, -1);
            cairo_line_to(cr, 3, -1);
            cairo_line_to(cr, 3, 7.5);
            cairo_line_to(cr, -3, 7.5);
            cairo_line_to(cr, -3, -1);
            cairo_line_to(cr, -7.5, -1);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Book:
            cairo_move_to(cr, 0, -5);
            cairo_curve_to(cr, -3, -7.5, -6, -7.5, -9, -6);
            cairo_line_to(cr, -9, 6.5);
            cairo_curve_to(cr, -6, 5, -3, 5, 0, 7.5);
            cairo_curve_to(cr, 3, 5, 6, 5, 9, 6.5);
            cairo_line_to(cr, 9, -6);
            cairo_curve_to(cr, 6, -7.5, 3, -7.5, 0, -5);
            cairo_close_path(cr);
            finish(true);
            cairo_move_to(cr, 0, -5);
            cairo_line_to(cr, 0, 7);
            strokeColor(cr, darker(Earthy.bottom, 0.3), 1.2);
            break;
        case Icon::Gear: {
            // A cog: eight teeth round a ring.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                // The restore undoes only the rotation: the path isn't part of the saved state, so
                // the teeth gather in one path. Each reaches in to radius 5, under the ring of
                // radius 6.5, and leaves no gap at its root.
                cairo_save(cr);
                cairo_rotate(cr, a);
                cairo_rectangle(cr, -2.2, -9.5, 4.4, 4.5);
                cairo_restore(cr);
            }
            // Without a new sub-path the arc would be joined to the last tooth by a stray line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 6.5, 0, 2 * M_PI);
            finish(true);
            // The hub is painted dark over the filled cog; it is not a hole, so the button's face
            // doesn't show through.
            cairo_arc(cr, 0, 0, 2.6, 0, 2 * M_PI);
            setColor(cr, darker(Slate.bottom, 0.2));
            cairo_fill(cr);
            break;
        }
        case Icon::Door:
            // An open door with an arrow going out.
            cairo_move_to(cr, -2, -8.5);
            cairo_line_to(cr, -8, -8.5);
            cairo_line_to(cr, -8, 8.5);
            cairo_line_to(cr, -2, 8.5);
            finish(false);
            cairo_move_to(cr, -3, 0);
            cairo_line_to(cr, 8, 0);
            cairo_move_to(cr, 4, -4);
            cairo_line_to(cr, 8, 0);
            cairo_line_to(cr, 4, 4);
            finish(false);
            break;
        case Icon::Minus:
            cairo_move_to(cr, -7, 0);
            cairo_line_to(cr, 7, 0);
            finish(false);
            break;
        case Icon::Plus:
            cairo_move_to(cr, -7, 0);
            cairo_line_to(cr, 7, 0);
            cairo_move_to(cr, 0, -7);
            cairo_line_to(cr, 0, 7);
            finish(false);
            break;
        case Icon::Download:
            cairo_move_to(cr, 0, -8.5);
            cairo_line_to(cr, 0, 3);
            cairo_move_to(cr, -5, -1.5);
            cairo_line_to(cr, 0, 3.5);
            cairo_line_to(cr, 5, -1.5);
            cairo_move_to(cr, -8, 4);
            cairo_line_to(cr, -8, 8);
            cairo_line_to(cr, 8, 8);
            cairo_line_to(cr, 8, 4);
            finish(false);
            break;
    }
    cairo_restore(cr);
}

// A raised, rounded button filling the rectangle; its label is the text field above it.
void drawButton(cairo_t* cr, double bx, double by, double bw, double bh, const ButtonStyle& style,
                Icon icon) {
    // The inset of 1 leaves room for the outer half of the 2-unit border, which would otherwise be
    // cut off by paintButton's clip.
    const double x = bx + 1, y = by + 1, w = bw - 2, h = bh - 2;
    const double depth = 3.5;
    // Corners grow with the height, to 13.6 at h = 40, and stop at 14.
    const double r = std::min(14.0, h * 0.34);
    cairo_save(cr);
    // The slab has the face's size but sits 3.5 lower, so only its bottom rim stays visible and
    // reads as the button's thickness.
    roundedRect(cr, x, y + depth, w, h - depth, r);
    setColor(cr, darker(style.bottom, 0.45));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - depth, r);
    // The path is preserved here because the border strokes the same outline.
    fillVertical(cr, y, y + h - depth, style.top, style.bottom, 1, true);
    strokeColor(cr, style.border, 2);
    roundedRect(cr, x + 4, y + 3, w - 8, (h - depth) * 0.42, r * 0.7);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 3, 0, y + 3 + (h - depth) * 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    if (icon != Icon::None) {
        // A face 40 units high draws the icon at scale 1, and from 52 units on it stays at 1.3.
        const double size = std::min(1.3, (h - depth) / 40);
        const bool alone = w < 80;
        // Beside a label the centre keeps 12 scaled units for the icon's half width, plus 14 of
        // margin: at scale 1 it lies at x + 26. A narrow button centres the icon and enlarges it
        // by a fifth.
        const double ix = alone ? x + w / 2 : x + 10 + 12 * size + 4;
        drawIcon(cr, icon, ix, y + (h - depth) / 2, alone ? size * 1.2 : size);
    }
    cairo_restore(cr);
}

void paintButton(const PaintContext& ctx, const ButtonStyle& style, Icon icon) {
    const Clip& c = ctx.clip;
    cairo_save(ctx.cr);
    clipToBounds(ctx.cr, c);
    drawButton(ctx.cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, style, icon);
    cairo_restore(ctx.cr);
}

void registerButton(std::string art, ButtonStyle style, Icon icon) {
    // The style and icon are captured by value, so the painter doesn't depend on the arguments of
    // this call.
    registerPainter(std::move(art),
                    [style, icon](const PaintContext& c) { paintButton(c, style, icon); });
}

// A wooden frame over parchment, as the battle's windows are made.
void woodPanel(cairo_t* cr, double x, double y, double w, double h, double radius,
               std::uint64_t seed, bool gloomy) {
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, radius);
    fillVertical(cr, y, y + h, hex(0x8A5A30), hex(0x56361A), 1, true);
    strokeColor(cr, Ink, 3);
    Rng rng(seed);
    cairo_save(cr);
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, radius);
    cairo_clip(cr);
    // One grain line for each full 12 units of height: 25 lines at h = 300, none below 12. The
    // clip trims them, as they run the whole width, past the rounded corners.
    for (int i = 0; i < static_cast<int>(h / 12); ++i) {
        const double gy = y + rng.range(0, h);
        cairo_move_to(cr, x, gy);
        cairo_curve_to(cr, x + w * 0.3, gy + rng.range(-4, 4), x + w * 0.7, gy + rng.range(-4, 4),
                       x + w, gy + rng.range(-3, 3));
        strokeColor(cr, hex(0x3A2210), 1, 0.25);
    }
    cairo_restore(cr);
    const double px = x + 10, py = y + 10, pw = w - 20, ph = h - 20;
    // The inner corners are 10 tighter than the frame's but at least 4, so radius 12 gives 4 and
    // radius 18 gives 8.
    roundedRect(cr, px, py, pw, ph, std::max(4.0, radius - 10));
    const Rgb inner = gloomy ? hex(0xEEE8DE) : hex(0xFFF3D6);
    const Rgb outer = gloomy ? hex(0xC4BAA8) : hex(0xE6CFA0);
    // Past its radius the gradient keeps the outer colour. On a 400 by 300 sheet it reaches 260
    // units, just short of the bottom corners.
    fillRadial(cr, px + pw / 2, py + ph * 0.4, std::max(pw, ph) * 0.65, inner, outer, 1, true);
    strokeColor(cr, hex(0x6A4420), 1.5);
    cairo_save(cr);
    roundedRect(cr, px, py, pw, ph, std::max(4.0, radius - 10));
    cairo_clip(cr);
    // The number of stains follows the area: a 400 by 300 sheet gets 48.
    for (int i = 0; i < static_cast<int>(pw * ph / 2500); ++i) {
        ellipse(cr, px + rng.range(0, pw), py + rng.range(0, ph), rng.range(2, 8), rng.range(1, 4));
        setColor(cr, hex(0xC8A878), 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks right or left and the high bit bottom or top, so i = 2 is the
        // bottom left nail.
        const double nx = (i % 2) ? x + w - 7 : x + 7, ny = (i / 2) ? y + h - 7 : y + 7;
        cairo_arc(cr, nx, ny, 2.4, 0, 2 * M_PI);
        fillRadial(cr, nx - 1, ny - 1, 4, hex(0xE8E0D0), hex(0x6A6258));
    }
}

}  // namespace kelvorn::paint::menu
