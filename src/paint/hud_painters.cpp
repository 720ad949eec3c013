// The battle HUD: the menu button, the coin and the money counter, the four ability buttons with
// their cooldown and price tags, and the pause, win and lose windows with their buttons. Text
// that the game changes (labels, counts, prices) comes from the text fields above these
// pictures; the fixed titles are part of the pictures.
#include <cmath>
#include <string>
#include <string_view>

#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// --- buttons ------------------------------------------------------------------------------------

struct ButtonStyle {
    Rgb top, bottom, border;
};
constexpr ButtonStyle Primary{hex(0xFFB54A), hex(0xD8661A), hex(0x6A2A06)};
constexpr ButtonStyle Secondary{hex(0x6CC0D2), hex(0x2E7690), hex(0x12384A)};
constexpr ButtonStyle Earthy{hex(0xC89A66), hex(0x80562E), hex(0x3A220E)};
constexpr ButtonStyle Royal{hex(0xB48AE0), hex(0x6A3F9A), hex(0x2C1446)};
constexpr ButtonStyle Slate{hex(0x5A6478), hex(0x2C3242), hex(0x10131A)};

enum class Icon { None, Play, Restart, Levels, Next, Upgrade, Home, Star, Pause };

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto finish = [cr](bool fill) {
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
    };
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Play:
            cairo_move_to(cr, -4, -7);
            cairo_line_to(cr, 7, 0);
            cairo_line_to(cr, -4, 7);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Restart:
            cairo_arc(cr, 0, 0, 6.5, -M_PI * 0.35, M_PI * 1.45);
            finish(false);
            cairo_move_to(cr, 7.5, -9.5);
            cairo_line_to(cr, 6.8, -2.4);
            cairo_line_to(cr, 0.6, -6.2);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Levels:
            for (int i = 0; i < 4; ++i) {
                roundedRect(cr, (i % 2) ? 1 : -8, (i / 2) ? 1 : -8, 7, 7, 1.5);
            }
            finish(true);
            break;
        case Icon::Next:
            for (double x : {-6.0, 1.0}) {
                cairo_move_to(cr, x, -7);
                cairo_line_to(cr, x + 6, 0);
                cairo_line_to(cr, x, 7);
            }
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
        case Icon::Home:
            cairo_move_to(cr, 0, -8.5);
            cairo_line_to(cr, 8.5, -1);
            cairo_line_to(cr, 6, -1);
            cairo_line_to(cr, 6, 7.5);
            cairo_line_to(cr, 1.8, 7.5);
            cairo_line_to(cr, 1.8, 2.5);
            cairo_line_to(cr, -1.8, 2.5);
            cairo_line_to(cr, -1.8, 7.5);
            cairo_line_to(cr, -6, 7.5);
            cairo_line_to(cr, -6, -1);
            cairo_line_to(cr, -8.5, -1);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Star:
            star(cr, 0, 0.5, 8.5, 3.8, 5);
            finish(true);
            break;
        case Icon::Pause:
            roundedRect(cr, -7, -8.5, 5, 17, 1.5);
            roundedRect(cr, 2, -8.5, 5, 17, 1.5);
            finish(true);
            break;
    }
    cairo_restore(cr);
}

// A raised, rounded button filling the clip's bounds; its label is the text field above it.
void drawButton(const PaintContext& ctx, const ButtonStyle& style, Icon icon) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    const double depth = 3.5;
    const double r = std::min(14.0, h * 0.34);
    cairo_save(cr);
    clipToBounds(cr, c);
    // The side of the button, seen below its face.
    roundedRect(cr, x, y + depth, w, h - depth, r);
    setColor(cr, darker(style.bottom, 0.45));
    cairo_fill(cr);
    // The face.
    roundedRect(cr, x, y, w, h - depth, r);
    fillVertical(cr, y, y + h - depth, style.top, style.bottom, 1, true);
    strokeColor(cr, style.border, 2);
    // A gloss on the upper half.
    roundedRect(cr, x + 4, y + 3, w - 8, (h - depth) * 0.42, r * 0.7);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 3, 0, y + 3 + (h - depth) * 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    if (icon != Icon::None) {
        const double size = std::min(1.0, (h - depth) / 40);
        const bool alone = w < 80;  // a small button shows only its icon, centred
        const double ix = alone ? 0 : x + 10 + 12 * size + 4;
        drawIcon(cr, icon, ix, y + (h - depth) / 2, alone ? size * 1.2 : size);
    }
    cairo_restore(cr);
}

void registerButton(std::string art, ButtonStyle style, Icon icon) {
    registerPainter(std::move(art),
                    [style, icon](const PaintContext& c) { drawButton(c, style, icon); });
}

// --- panels -------------------------------------------------------------------------------------

struct PanelLook {
    std::string_view title;
    Rgb ribbon, ribbonDark;
    bool laurels;  // victory
    bool gloomy;   // defeat: a greyer sheet
    bool experience;
};

void drawLaurel(cairo_t* cr, double cx, double cy, double side) {
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI * (0.55 + i * 0.16);
        const double x = cx + side * std::cos(a) * 22, y = cy + std::sin(a) * 22 - 14;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * (a + M_PI / 2) + (side > 0 ? 0 : M_PI));
        ellipse(cr, 0, 0, 6, 2.6);
        cairo_restore(cr);
        setColor(cr, hex(0xE8B830));
        cairo_fill_preserve(cr);
        strokeColor(cr, hex(0x6A4A06), 1);
    }
}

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
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 24);
    cairo_clip(cr);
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
        star(cr, -60, y + 90, 8, 3.4, 5);
        setColor(cr, Gold);
        cairo_fill(cr);
    } else {
        // The pause panel's level well: the number comes from its text field `lvl`.
        roundedRect(cr, -78, y + 43, 156, 35, 17.5);
        setColor(cr, hex(0x2A1A10), 0.82);
        cairo_fill_preserve(cr);
        strokeColor(cr, hex(0xC8961C), 2);
        TextLook caption;
        caption.size = 12;
        caption.color = hex(0xF2D9A8);
        caption.outlineAlpha = 0;
        caption.spacing = 1.2;
        centredText(cr, "LEVEL", -46, y + 64, caption);
        star(cr, 50, y + 60, 7, 3, 5);
        setColor(cr, Gold);
        cairo_fill(cr);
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
    cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.05, 0.09, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.02, 0.04, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// --- money
// ----------------------------------------------------------------------------------------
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

// --- ability buttons
// ------------------------------------------------------------------------------

enum class Ability { Catapult, PopulationBoom, Bird, Reinforcements };
constexpr int AbilityFrames = 101;

void drawCatapult(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb wood = hex(0xC08A4E), woodDark = hex(0x6A4220);
    // Arm, thrown up to the right, with its cup.
    cairo_move_to(cr, -8, 5);
    cairo_line_to(cr, 10, -13);
    strokeColor(cr, Ink, 5.5, 1, true);
    strokeColor(cr, wood, 3.2);
    cairo_arc(cr, 11, -14, 4.6, -M_PI * 0.1, M_PI * 0.9);
    cairo_close_path(cr);
    setColor(cr, woodDark);
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 1.2);
    // The ant in flight with its trail.
    cairo_move_to(cr, 4, -19);
    cairo_curve_to(cr, 6, -24, 10, -25, 13, -24);
    strokeColor(cr, Cream, 1.4, 0.8);
    cairo_arc(cr, 14, -24, 3.6, 0, 2 * M_PI);
    fillRadial(cr, 13, -25, 4, ownerLook(Owner::Us).light, ownerLook(Owner::Us).main, 1, true);
    strokeColor(cr, Ink, 1);
    // Frame and wheels.
    cairo_move_to(cr, -16, 8);
    cairo_line_to(cr, 14, 8);
    cairo_move_to(cr, -8, 8);
    cairo_line_to(cr, -2, -2);
    cairo_line_to(cr, 4, 8);
    strokeColor(cr, Ink, 5.5, 1, true);
    strokeColor(cr, wood, 3.2);
    for (double wx : {-11.0, 9.0}) {
        cairo_arc(cr, wx, 10, 4.2, 0, 2 * M_PI);
        setColor(cr, woodDark);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 1.3);
        cairo_arc(cr, wx, 10, 1.2, 0, 2 * M_PI);
        setColor(cr, Cream);
        cairo_fill(cr);
    }
}

void drawBoom(cairo_t* cr) {
    heart(cr, 0, -9, 28);
    fillRadial(cr, -4, -14, 20, hex(0xFF9AB8), hex(0xD8245A), 1, true);
    strokeColor(cr, Ink, 1.6);
    heart(cr, -5, -14, 6);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    // Eggs in front.
    const double eggs[][2] = {{-10, 7}, {10, 7}, {0, 9}};
    for (const auto& e : eggs) {
        ellipse(cr, e[0], e[1], 5, 6.5);
        fillRadial(cr, e[0] - 1.5, e[1] - 2.5, 8, hex(0xFFFFF4), hex(0xE2D2AC), 1, true);
        strokeColor(cr, Ink, 1.2);
    }
    // A plus: more warriors.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 16, -22);
    cairo_line_to(cr, 16, -14);
    cairo_move_to(cr, 12, -18);
    cairo_line_to(cr, 20, -18);
    strokeColor(cr, Ink, 4.5, 1, true);
    strokeColor(cr, Cream, 2.4);
}

void drawBird(cairo_t* cr) {
    const Rgb body = hex(0x3A4A8A), light = hex(0x7A90D8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Wings spread wide.
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -8);
    cairo_curve_to(cr, -10, -22, -20, -20, -24, -16);
    cairo_curve_to(cr, -18, -15, -14, -10, -12, -6);
    cairo_curve_to(cr, -8, -5, -5, -4, -2, -3);
    cairo_close_path(cr);
    cairo_move_to(cr, 2, -8);
    cairo_curve_to(cr, 10, -22, 20, -20, 24, -16);
    cairo_curve_to(cr, 18, -15, 14, -10, 12, -6);
    cairo_curve_to(cr, 8, -5, 5, -4, 2, -3);
    cairo_close_path(cr);
    fillVertical(cr, -22, -3, light, body, 1, true);
    strokeColor(cr, Ink, 1.4);
    // Body and head.
    ellipse(cr, 0, -6, 5, 7);
    fillVertical(cr, -13, 1, light, body, 1, true);
    strokeColor(cr, Ink, 1.4);
    cairo_arc(cr, 0, -13, 4, 0, 2 * M_PI);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 1.2);
    cairo_move_to(cr, -1.6, -11);
    cairo_line_to(cr, 0, -7.5);
    cairo_line_to(cr, 1.6, -11);
    setColor(cr, Gold);
    cairo_fill(cr);
    // The bomb it drops, with a lit fuse.
    cairo_arc(cr, 0, 9, 6.5, 0, 2 * M_PI);
    fillRadial(cr, -2, 7, 9, hex(0x6A6A72), hex(0x141418), 1, true);
    strokeColor(cr, Ink, 1);
    cairo_arc(cr, -2.2, 6.6, 1.6, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    cairo_move_to(cr, 3, 3.5);
    cairo_curve_to(cr, 5, 1, 7, 2, 8, 0);
    strokeColor(cr, hex(0xC8A070), 1.4);
    star(cr, 8.5, -0.5, 3.6, 1.4, 5);
    setColor(cr, hex(0xFFD040));
    cairo_fill(cr);
}

void drawReinforcements(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -2, -8);
    cairo_scale(cr, 1.2, 1.2);
    carrierBee(cr, true, 0);
    cairo_restore(cr);
    // A plus: warriors from outside the map.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -17, 2);
    cairo_line_to(cr, -17, 10);
    cairo_move_to(cr, -21, 6);
    cairo_line_to(cr, -13, 6);
    strokeColor(cr, Ink, 4.5, 1, true);
    strokeColor(cr, Cream, 2.4);
}

struct AbilityLook {
    Rgb inner, outer;
};
AbilityLook abilityLook(Ability a) {
    switch (a) {
        case Ability::Catapult:
            return {hex(0xF6C27A), hex(0xB0642A)};
        case Ability::PopulationBoom:
            return {hex(0xFFC4D4), hex(0xB8487A)};
        case Ability::Bird:
            return {hex(0xBCE2FF), hex(0x3C78B8)};
        case Ability::Reinforcements:
            return {hex(0xD8F0A8), hex(0x5A9A3C)};
    }
    return {};
}

void paintAbility(const PaintContext& ctx, Ability ability) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double half = std::min(c.boundsW, c.boundsH) / 2;
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + c.boundsH / 2;
    const int frame = std::clamp(ctx.frame, 1, AbilityFrames);
    const bool charged = frame >= AbilityFrames;
    const double filled = static_cast<double>(frame - 1) / (AbilityFrames - 1);
    const double r = half - 2;
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_translate(cr, cx, cy);
    // Frame of the button.
    roundedRect(cr, -r, -r + 1, 2 * r, 2 * r, 14);
    setColor(cr, {0, 0, 0}, 0.4);
    cairo_fill(cr);
    roundedRect(cr, -r, -r, 2 * r, 2 * r - 1, 14);
    fillVertical(cr, -r, r, hex(0x4A5266), hex(0x1E2230), 1, true);
    strokeColor(cr, charged ? Gold : hex(0x0C0E14), 2.4);
    // The medallion with the ability's symbol.
    const AbilityLook look = abilityLook(ability);
    const double mr = r - 6;
    cairo_arc(cr, 0, -2, mr, 0, 2 * M_PI);
    fillRadial(cr, -8, -12, mr * 1.5, look.inner, look.outer, 1, true);
    strokeColor(cr, darker(look.outer, 0.5), 1.5);
    cairo_save(cr);
    cairo_translate(cr, 0, -1);
    cairo_scale(cr, r / 33, r / 33);
    switch (ability) {
        case Ability::Catapult:
            drawCatapult(cr);
            break;
        case Ability::PopulationBoom:
            drawBoom(cr);
            break;
        case Ability::Bird:
            drawBird(cr);
            break;
        case Ability::Reinforcements:
            drawReinforcements(cr);
            break;
    }
    cairo_restore(cr);
    if (!charged) {
        // The part still charging lies in shade; the shade sweeps away clockwise from the top.
        const double start = -M_PI / 2 + filled * 2 * M_PI;
        cairo_save(cr);
        roundedRect(cr, -r + 1.5, -r + 1.5, 2 * r - 3, 2 * r - 4, 12.5);
        cairo_clip(cr);
        cairo_move_to(cr, 0, -2);
        cairo_arc(cr, 0, -2, r * 1.6, start, 3 * M_PI / 2);
        cairo_close_path(cr);
        setColor(cr, hex(0x080A10), 0.66);
        cairo_fill(cr);
        // The hand of the clock.
        cairo_move_to(cr, 0, -2);
        cairo_line_to(cr, std::cos(start) * r * 1.6, -2 + std::sin(start) * r * 1.6);
        strokeColor(cr, hex(0xFFF2C0), 1.6, 0.85);
        cairo_restore(cr);
        // Progress along the rim.
        cairo_arc(cr, 0, -2, mr + 2.5, -M_PI / 2, start);
        strokeColor(cr, hex(0xFFD860), 2.2, 0.9);
    } else {
        // Charged: a bright rim and a gleam.
        cairo_arc(cr, 0, -2, mr + 2.5, 0, 2 * M_PI);
        strokeColor(cr, hex(0xFFE27A), 2.4);
        roundedRect(cr, -r + 4, -r + 3, 2 * r - 8, r * 0.5, 10);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, -r + 3, 0, -r * 0.5 + 3);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    }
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

void registerHudPainters() {
    registerButton("button_menu", Slate, Icon::Pause);
    registerButton("button_continue", Primary, Icon::Play);
    registerButton("button_next_level", Primary, Icon::Next);
    registerButton("button_restart", Secondary, Icon::Restart);
    registerButton("button_levels", Secondary, Icon::Levels);
    registerButton("button_main_menu", Earthy, Icon::Home);
    registerButton("button_win_04", Royal, Icon::Upgrade);
    registerButton("button_moregames_pause", Earthy, Icon::Star);
    registerButton("button_moregames_congrat", Earthy, Icon::Star);
    registerPainter("window_pause", [](const PaintContext& c) {
        paintPanel(c, {"Paused", hex(0xF6A83A), hex(0x4A2410), false, false, false});
    });
    registerPainter("Window_win", [](const PaintContext& c) {
        paintPanel(c, {"Victory!", hex(0xFFD24A), hex(0x7A3A06), true, false, true});
    });
    registerPainter("window_lose", [](const PaintContext& c) {
        paintPanel(c, {"Defeat", hex(0xD8E0EC), hex(0x3A2C4A), false, true, true});
    });
    registerPainter("curtain", paintCurtain);
    registerPainter("moneyIcon", paintCoin);
    registerPainter("price_tag", paintPriceTag);
    registerPainter("attention", paintAttention);
    registerPainter("icon_catapult",
                    [](const PaintContext& c) { paintAbility(c, Ability::Catapult); });
    registerPainter("icon_population_boom",
                    [](const PaintContext& c) { paintAbility(c, Ability::PopulationBoom); });
    registerPainter("icon_bird_bomber",
                    [](const PaintContext& c) { paintAbility(c, Ability::Bird); });
    registerPainter("icon_reinforcements",
                    [](const PaintContext& c) { paintAbility(c, Ability::Reinforcements); });
}

}  // namespace kelvorn::paint
