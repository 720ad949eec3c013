// The HUD's counters and tags: the coin beside the money counter, the price tag of an ability
// (gold when affordable, red-grey and hatched when too dear) and the mark that an upgrade can be
// bought.
#include <algorithm>
#include <cmath>

#include "paint/hud_painters_internal.h"
#include "paint/painter.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

void paintCoin(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double r = std::min(c.boundsW, c.boundsH) / 2 - 2;
    const double cx = c.boundsX + c.boundsW / 2 - 0.5, cy = c.boundsY + c.boundsH / 2 - 0.5;
    cairo_save(cr);
    cairo_arc(cr, cx + 1, cy + 1.5, r, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    fillRadial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.5, hex(0xFFF2A0), hex(0xD09010), 1, true);
    strokeColor(cr, hex(0x6A4506), 1.5);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    strokeColor(cr, hex(0xA87010), 1.2, 0.8);
    // An ant stamped on the coin.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 2);
    const double s = r / 15;
    cairo_scale(cr, s, s);
    ellipse(cr, -5, 0, 4, 3.2);
    ellipse(cr, 0.6, 0, 2.4, 1.8);
    ellipse(cr, 5, 0, 2.6, 2.5);
    setColor(cr, hex(0xA06A0C));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 2.5, 0);
        cairo_line_to(cr, 4, side * 5.5);
        cairo_move_to(cr, 0.5, 0);
        cairo_line_to(cr, 0, side * 6);
        cairo_move_to(cr, -1.5, 0);
        cairo_line_to(cr, -4, side * 5.5);
        cairo_move_to(cr, 7, side * 1);
        cairo_line_to(cr, 9, side * 3);
    }
    strokeColor(cr, hex(0xA06A0C), 1.1);
    cairo_restore(cr);
    // Shine.
    cairo_arc(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The price tag: gold while the price is affordable, a dull red-grey when it is too dear.
void paintPriceTag(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const bool affordable = ctx.frame == 1;
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, h / 2);
    if (affordable) {
        fillVertical(cr, y, y + h, hex(0xFFE27A), hex(0xD8961A), 1, true);
        strokeColor(cr, hex(0x6A4506), 1.5);
    } else {
        fillVertical(cr, y, y + h, hex(0x8A6A6A), hex(0x4A3434), 1, true);
        strokeColor(cr, hex(0xE04030), 1.5);
        // Diagonal hatching: too dear, whatever the colour looks like.
        cairo_save(cr);
        roundedRect(cr, x, y, w, h, h / 2);
        cairo_clip(cr);
        for (double hx = x - h; hx < x + w; hx += 5) {
            cairo_move_to(cr, hx, y + h);
            cairo_line_to(cr, hx + h, y);
        }
        strokeColor(cr, {0, 0, 0}, 1.2, 0.25);
        cairo_restore(cr);
    }
    // A small coin at the left end.
    const double cr0 = h / 2 - 2.5;
    cairo_arc(cr, x + h / 2, y + h / 2, cr0, 0, 2 * M_PI);
    fillRadial(cr, x + h / 2 - 1, y + h / 2 - 1, cr0 * 1.5, hex(0xFFF2A0),
               affordable ? hex(0xC88A10) : hex(0x9A8A70), 1, true);
    strokeColor(cr, hex(0x5A3A06), 1);
    cairo_restore(cr);
}

// The mark that an upgrade can be bought.
void paintAttention(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double r = std::min(c.boundsW, c.boundsH) / 2 - 1;
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + c.boundsH / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx - 3, cy - 4, r * 1.6, hex(0xFF7A60), hex(0xC81E1E), 1, true);
    strokeColor(cr, {1, 1, 1}, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_line_to(cr, cx, cy + r * 0.12);
    strokeColor(cr, {1, 1, 1}, r * 0.28);
    cairo_arc(cr, cx, cy + r * 0.48, r * 0.15, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

void registerHudCounterPainters() {
    registerPainter("moneyIcon", paintCoin);
    registerPainter("price_tag", paintPriceTag);
    registerPainter("attention", paintAttention);
}

}  // namespace kelvorn::paint
