// The HUD's windows: the pause, win and lose panels (a wooden frame round a parchment, with a
// title, laurels for a victory and a well for the level or the experience), and the shade behind
// a window.
#include <cmath>
#include <string_view>

#include "paint/hud_painters_internal.h"
#include "paint/painter.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// One panel's wording and colours. The painters at the end of the file fill it by position, and
// the last three members are all bool, so swapping them would still compile but change the
// picture.
struct PanelLook {
    // A view that owns nothing: it holds good because the titles handed in are string literals,
    // which live as long as the program.
    std::string_view title;
    // The letters of the title take the first colour; their outline and the flourish beneath take
    // the dark one.
    Rgb ribbon, ribbonDark;
    bool laurels;  // victory
    bool gloomy;   // defeat: a greyer sheet
    // Chooses the lower half of paintPanel: larger title, flourish and experience well when true,
    // the level well when false.
    bool experience;
};

// Sets five leaves on an arc of radius 22 round a point 14 above cy. With side 1 and cx 112 the
// first leaf lies near x 108.6 and the last near 93.8, so the spray bulges towards the title; side
// -1 mirrors this.
void drawLaurel(cairo_t* cr, double cx, double cy, double side) {
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI * (0.55 + i * 0.16);
        const double x = cx + side * std::cos(a) * 22, y = cy + std::sin(a) * 22 - 14;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Turns the leaf's long axis along the arc, at right angles to its radius.
        cairo_rotate(cr, side * (a + M_PI / 2) + (side > 0 ? 0 : M_PI));
        ellipse(cr, 0, 0, 6, 2.6);
        // The path is not part of the saved state, so the leaf outlives this restore and can be
        // coloured below.
        cairo_restore(cr);
        setColor(cr, hex(0xE8B830));
        cairo_fill_preserve(cr);
        strokeColor(cr, hex(0x6A4A06), 1);
    }
}

// Paints from back to front: frame, grain, parchment, nails, title, well. The frame follows the
// bounds but title and wells are centred on x = 0, so they line up when the origin lies midway
// across the bounds.
void paintPanel(const PaintContext& ctx, const PanelLook& look) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double x = c.boundsX, y = c.boundsY, w = c.boundsW, h = c.boundsH;
    cairo_save(cr);
    clipToBounds(cr, c);
    // Wooden frame.
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 24);
    fillVertical(cr, y, y + h, hex(0x8A5A30), hex(0x56361A), 1, true);
    strokeColor(cr, Ink, 3);
    // Grain of the wood.
    cairo_save(cr);
    // The stroke above used up the outline, so it is built again as the clip that holds the grain
    // inside the frame.
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 24);
    cairo_clip(cr);
    // A fixed seed gives the same wood at every repaint. The parchment's specks draw from the same
    // series further down, so another number of grain lines would move them too.
    Rng rng(77);
    for (int i = 0; i < 26; ++i) {
        const double gy = y + rng.range(0, h);
        cairo_move_to(cr, x, gy);
        cairo_curve_to(cr, x + w * 0.3, gy + rng.range(-4, 4), x + w * 0.7, gy + rng.range(-4, 4),
                       x + w, gy + rng.range(-3, 3));
        strokeColor(cr, hex(0x3A2210), 1, 0.25);
    }
    cairo_restore(cr);
    // Parchment.
    const double px = x + 10, py = y + 10, pw = w - 20, ph = h - 20;
    roundedRect(cr, px, py, pw, ph, 14);
    if (look.gloomy) {
        fillRadial(cr, 0, y + h * 0.4, w * 0.65, hex(0xEEE8DE), hex(0xC4BAA8), 1, true);
    } else {
        fillRadial(cr, 0, y + h * 0.4, w * 0.65, hex(0xFFF3D6), hex(0xE6CFA0), 1, true);
    }
    strokeColor(cr, hex(0x6A4420), 1.5);
    cairo_save(cr);
    roundedRect(cr, px, py, pw, ph, 14);
    cairo_clip(cr);
    for (int i = 0; i < 60; ++i) {
        ellipse(cr, px + rng.range(0, pw), py + rng.range(0, ph), rng.range(2, 8), rng.range(1, 4));
        setColor(cr, hex(0xC8A878), 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Nails in the corners.
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks right or left and the high bit bottom or top: 2 gives the lower
        // left corner.
        const double nx = (i % 2) ? x + w - 7 : x + 7, ny = (i / 2) ? y + h - 7 : y + 7;
        cairo_arc(cr, nx, ny, 2.4, 0, 2 * M_PI);
        fillRadial(cr, nx - 1, ny - 1, 4, hex(0xE8E0D0), hex(0x6A6258));
    }
    // Title.
    const double ty = y + (look.experience ? 42 : 36);
    if (look.laurels) {
        drawLaurel(cr, -112, ty, -1);
        drawLaurel(cr, 112, ty, 1);
    }
    TextLook title;
    title.size = look.experience ? 34 : 30;
    title.color = look.ribbon;
    title.outline = look.ribbonDark;
    title.outlineAlpha = 1;
    title.face = Face::Display;
    centredText(cr, look.title, 0, ty, title);
    if (look.experience) {
        // Underline flourish.
        cairo_move_to(cr, -90, ty + 9);
        cairo_curve_to(cr, -40, ty + 4, 40, ty + 4, 90, ty + 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeColor(cr, look.ribbonDark, 2, 0.7);
        // The experience: a caption and a dark well for the count-up (the text field `expText`).
        TextLook caption;
        caption.size = 12;
        caption.color = hex(0x6A4420);
        caption.outlineAlpha = 0;
        caption.spacing = 1.5;
        centredText(cr, "EXPERIENCE", 0, y + 66, caption);
        roundedRect(cr, -80, y + 71, 160, 38, 19);
        setColor(cr, hex(0x2A1A10), 0.82);
        cairo_fill_preserve(cr);
        strokeColor(cr, hex(0xC8961C), 2);
        // The star sits at half the height of the well, which runs from y + 71 to y + 109.
        star(cr, -60, y + 90, 8, 3.4, 5);
        setColor(cr, Gold);
        cairo_fill(cr);
    } else {
        // The pause panel's level well: the word in its left half, the number (its text field
        // `lvl`, centred in the right half) beside it with room for two digits between them.
        roundedRect(cr, -78, y + 43, 156, 35, 17.5);
        setColor(cr, hex(0x2A1A10), 0.82);
        cairo_fill_preserve(cr);
        strokeColor(cr, hex(0xC8961C), 2);
        TextLook caption;
        caption.size = 13;
        caption.color = hex(0xF2D9A8);
        caption.outlineAlpha = 0;
        caption.spacing = 1.2;
        caption.face = Face::Display;
        centredText(cr, "LEVEL", -36, y + 65, caption);
        // The divider stops 7 short of the well's top at y + 43 and of its bottom at y + 78.
        cairo_move_to(cr, 2, y + 50);
        cairo_line_to(cr, 2, y + 71);
        strokeColor(cr, hex(0xC8961C), 1.2, 0.6);
    }
    cairo_restore(cr);
}

// --- the shade behind a window -----------------------------------------------------------------
void paintCurtain(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    cairo_rectangle(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH);
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + c.boundsH / 2;
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx, cy, c.boundsH * 0.2, cx, cy, c.boundsW * 0.7);
    // A gradient carries its end colours on past its circles, so the whole inner circle has this
    // slightly transparent shade and the darkness grows outwards from there.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.05, 0.09, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.02, 0.04, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this gives up the one from the
    // creation.
    cairo_pattern_destroy(p);
}

}  // namespace

void registerHudWindowPainters() {
    registerPainter("window_pause", [](const PaintContext& c) {
        // With all three flags false the pause panel gets the warm sheet, the smaller title and
        // the level well.
        paintPanel(c, {"Paused", hex(0xF6A83A), hex(0x4A2410), false, false, false});
    });
    registerPainter("Window_win", [](const PaintContext& c) {
        paintPanel(c, {"Victory!", hex(0xFFD24A), hex(0x7A3A06), true, false, true});
    });
    registerPainter("window_lose", [](const PaintContext& c) {
        paintPanel(c, {"Defeat", hex(0xD8E0EC), hex(0x3A2C4A), false, true, true});
    });
    registerPainter("curtain", paintCurtain);
}

}  // namespace kelvorn::paint
