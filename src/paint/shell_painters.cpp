// The shell's pictures: the preloader and its walking ant and bar, the developer's splash and
// logo, the cover with the publisher's logo and the credits, the erase question, the mute
// button, the level select with its level buttons, the upgrade shop with its icons and level
// displays, and the final screen with its fireworks. They follow the battle's look: raised
// glossy buttons with an icon at the left, wooden panels over parchment, the sunny meadow of the
// levels and the player's orange ants. Labels and changing numbers are the text fields above
// these pictures; fixed titles are part of them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "paint/menu_buttons.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

using namespace menu;

constexpr double StageW = Stage::Width;
constexpr double StageH = Stage::Height;

// Scales the context so that a picture designed at dw × dh fits the clip's bounds, centred.
void fitDesign(cairo_t* cr, const Clip& c, double dw, double dh) {
    const double s = std::min(c.boundsW / dw, c.boundsH / dh);
    cairo_translate(cr, c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2);
    cairo_scale(cr, s, s);
}

TextLook look(double size, Rgb color, Rgb outline = Ink, double outlineAlpha = 1,
              bool bold = true) {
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
    const double puffs[][3] = {{-30, 4, 18}, {-8, -8, 24}, {18, -2, 20}, {36, 8, 14}, {4, 10, 18}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    setColor(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
}

// Rolling hills across the stage from `y`, lighter far away.
void hills(cairo_t* cr, double y, Rgb far, Rgb near, std::uint64_t seed) {
    Rng rng(seed);
    for (int layer = 0; layer < 2; ++layer) {
        const double base = y + layer * 26;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, StageH);
        cairo_line_to(cr, 0, base);
        double x = 0;
        while (x < StageW) {
            const double step = rng.range(140, 240);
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
void meadow(cairo_t* cr, double y, std::uint64_t seed, double dim = 0) {
    cairo_rectangle(cr, 0, y, StageW, StageH - y);
    fillVertical(cr, y, StageH, darker(hex(0x8CC85A), dim), darker(hex(0x5A9A38), dim));
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 260; ++i) {
        const double tx = rng.range(0, StageW);
        const double ty = rng.range(y + 6, StageH);
        const double h = rng.range(3, 7) * (0.6 + (ty - y) / (StageH - y));
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, tx + b * 1.5, ty);
            cairo_line_to(cr, tx + b * 3, ty - h);
        }
        strokeColor(cr, darker(hex(0x3E7A28), dim), 1.1, 0.55);
    }
    const std::array<Rgb, 4> petals{hex(0xFFFFFF), hex(0xFFD84A), hex(0xF4A0C8), hex(0xC8A8F0)};
    for (int i = 0; i < 60; ++i) {
        const double fx = rng.range(0, StageW), fy = rng.range(y + 10, StageH);
        const Rgb p = petals[static_cast<std::size_t>(rng.below(4))];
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
    for (int i = 0; i < 40; ++i) {
        const double gx = rng.range(-46, 46);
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
    const double bob = std::sin(phase * 4 * M_PI) * 0.8;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Legs: three pairs swinging in turn.
    for (int i = 0; i < 3; ++i) {
        const double hip = -3 + i * 4.5;
        const double swing = std::sin((phase + i / 3.0) * 2 * M_PI) * 4;
        cairo_move_to(cr, hip, -8 + bob);
        cairo_line_to(cr, hip + swing * 0.5 + 1.5, -4 + bob);
        cairo_line_to(cr, hip + swing + 1, 0);
        cairo_move_to(cr, hip, -8 + bob);
        cairo_line_to(cr, hip - swing * 0.5 - 1.5, -4 + bob);
        cairo_line_to(cr, hip - swing - 1, 0);
    }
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
            double size = 30) {
    const double h = size * 1.5;
    const Rgb dark = darker(cloth, 0.4);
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
    centredText(cr, title, cx, cy + size * 0.33, ribbon);
}

// A small five-pointed star.
void goldStar(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, r * 0.45, 5);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.6, hex(0xFFF2A0), hex(0xE0A018), 1, true);
    strokeColor(cr, hex(0x6A4506), std::max(1.0, r / 6));
}

// --- preloader ----------------------------------------------------------------------------------

void paintPreloaderBack(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    skyGradient(cr, 0, 380, hex(0x2A3A6A), hex(0xF0A868));
    for (int i = 0; i < 3; ++i) cloud(cr, 140 + i * 260, 90 + (i % 2) * 40, 1.1, 0.18);
    cairo_arc(cr, 610, 300, 46, 0, 2 * M_PI);
    fillRadial(cr, 610, 300, 46, hex(0xFFF0B0), hex(0xF8B050));
    hills(cr, 322, hex(0x5A7A4A), hex(0x3E6A34), 11);
    meadow(cr, 372, 5, 0.25);
    trail(cr, {{60, 380}, {300, 372}, {500, 378}, {700, 368}}, 14);
    anthill(cr, 716, 372, 0.9, Owner::Us);
    titleText(cr, "KELVORN", 400, 168, 92, Gold, hex(0x5A2A06));
    centredText(cr, "The war of the anthills", 400, 214, look(24, Cream, Ink, 0.8));
    centredText(cr, "presented by MORVANE", 400, 572, look(15, Cream, Ink, 0.6, false));
}

void paintPreloaderAnt(const PaintContext& ctx) {
    const double phase = ((ctx.frame - 1) % 8) / 8.0;
    cairo_save(ctx.cr);
    clipToBounds(ctx.cr, ctx.clip);
    sideAnt(ctx.cr, 0, 20, 1.3, ownerLook(Owner::Us).main, phase, true);
    cairo_restore(ctx.cr);
}

// The bar: frame N fills N percent.
void paintLoading(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double pct = std::clamp(ctx.frame, 1, 100) / 100.0;
    const double x = c.boundsX + 2, y = c.boundsY + 8, w = c.boundsW - 4, h = c.boundsH - 16;
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x1A0E06), 0.8);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xC8961C), 2);
    const double fw = std::max(h, (w - 6) * pct);
    roundedRect(cr, x + 3, y + 3, fw, h - 6, (h - 6) / 2);
    fillVertical(cr, y + 3, y + h - 3, hex(0xFFC860), hex(0xE0641A));
    // Marching stripes on the fill.
    cairo_save(cr);
    roundedRect(cr, x + 3, y + 3, fw, h - 6, (h - 6) / 2);
    cairo_clip(cr);
    for (double sx = x - h; sx < x + fw + h; sx += 14) {
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + h, y);
    }
    strokeColor(cr, {1, 1, 1}, 4, 0.18);
    cairo_restore(cr);
    const std::string label = "LOADING " + std::to_string(std::clamp(ctx.frame, 1, 100)) + "%";
    centredText(cr, label, c.boundsX + c.boundsW / 2, y + h / 2 + 5, look(14, Cream, Ink, 0.9));
    cairo_restore(cr);
}

// --- the developer's splash and logo ---------------------------------------------------------

void paintSplashBack(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    cairo_pattern_t* p = cairo_pattern_create_radial(400, 290, 40, 400, 300, 520);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.95, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.70, 0.56);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng(41);
    for (int i = 0; i < 140; ++i) {
        ellipse(cr, rng.range(0, StageW), rng.range(0, StageH), rng.range(3, 14), rng.range(1, 5));
        setColor(cr, hex(0xA08860), 0.08);
        cairo_fill(cr);
    }
}

// The developer's mark, designed at 340 × 140: a quill that has just written the name.
void paintQuillonLogo(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    fitDesign(cr, ctx.clip, 340, 140);
    const Rgb ink = hex(0x1E2A4A);
    // The ink stroke under the name, from the nib of the quill.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -148, 42);
    cairo_curve_to(cr, -40, 30, 60, 48, 160, 34);
    strokeColor(cr, ink, 3.5);
    // The feather, standing up to the left of the name, its nib at the start of the stroke.
    cairo_save(cr);
    cairo_translate(cr, -152, 44);
    cairo_rotate(cr, -1.22);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 16, -14, 70, -22, 104, -10);
    cairo_curve_to(cr, 80, -2, 40, 10, 0, 0);
    cairo_close_path(cr);
    fillVertical(cr, -22, 10, hex(0x6A8AD8), hex(0x2A3A7A), 1, true);
    strokeColor(cr, ink, 1.6);
    for (int i = 1; i < 8; ++i) {
        cairo_move_to(cr, 10 + i * 11, -3 + i * 0.2);
        cairo_line_to(cr, 16 + i * 11, -13 - (i < 4 ? i : 8 - i) * 1.5);
    }
    strokeColor(cr, hex(0xC8D4F8), 1, 0.7);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 100, -10);
    strokeColor(cr, hex(0xF4F0E0), 1.2);
    cairo_restore(cr);
    // The name.
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 52);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "QUILLON", &ext);
    cairo_move_to(cr, 36 - ext.x_advance / 2, 20);
    cairo_text_path(cr, "QUILLON");
    setColor(cr, hex(0xF4ECD8), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    setColor(cr, ink);
    cairo_fill(cr);
    centredText(cr, "g a m e s", 36, 64, look(16, hex(0x8A4A10), Cream, 0.8));
    cairo_restore(cr);
}

// --- cover --------------------------------------------------------------------------------------

void paintCover(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    skyGradient(cr, 0, 330, hex(0x5AA8E8), hex(0xD8F0FF));
    cairo_arc(cr, 690, 86, 40, 0, 2 * M_PI);
    fillRadial(cr, 690, 86, 60, hex(0xFFFBE0), hex(0xFFD860));
    cloud(cr, 130, 70, 1.2, 0.85);
    cloud(cr, 520, 110, 0.9, 0.75);
    cloud(cr, 330, 40, 0.7, 0.6);
    hills(cr, 286, hex(0x9ACB7A), hex(0x6AA64A), 23);
    meadow(cr, 330, 9);
    trail(cr, {{120, 470}, {260, 500}, {400, 520}, {540, 500}, {680, 470}}, 16);
    anthill(cr, 118, 474, 1.25, Owner::Us);
    anthill(cr, 690, 470, 1.05, Owner::Enemy1);
    // Ants on the way to battle, and a green guard at home.
    const Rgb us = ownerLook(Owner::Us).main;
    for (int i = 0; i < 4; ++i) sideAnt(cr, 200 + i * 34, 492 + i * 4, 1.1, us, i * 0.27, i == 1);
    cairo_save(cr);
    cairo_translate(cr, 1226, 0);
    cairo_scale(cr, -1, 1);
    sideAnt(cr, 620, 486, 1.1, ownerLook(Owner::Enemy1).main, 0.4, false);
    cairo_restore(cr);
    titleText(cr, "KELVORN", 400, 168, 104, Gold, hex(0x5A2A06));
    centredText(cr, "The war of the anthills", 400, 220, look(26, Cream, hex(0x2A3A5A), 0.9));
}

// The publisher's badge, designed at 152 × 60.
void paintMorvaneLogo(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    fitDesign(cr, ctx.clip, 152, 60);
    roundedRect(cr, -74, -28, 148, 56, 14);
    fillVertical(cr, -28, 28, hex(0x7A4AB8), hex(0x3A1A6A), 1, true);
    strokeColor(cr, hex(0xF2D27A), 2.2);
    // A moth over the name.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, -50 + side * 7, -2, 7, 10);
        setColor(cr, hex(0xF2D27A));
        cairo_fill(cr);
    }
    ellipse(cr, -50, -2, 2.2, 9);
    setColor(cr, hex(0x2A1044));
    cairo_fill(cr);
    centredText(cr, "MORVANE", 18, 6, look(17, Cream, hex(0x2A1044), 1));
    centredText(cr, "GAMES", 18, 20, look(10, hex(0xF2D27A), hex(0x2A1044), 0.6));
    cairo_restore(cr);
}

void paintCreditsWindow(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    cairo_save(cr);
    clipToBounds(cr, c);
    woodPanel(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, 24, 13);
    titleText(cr, "Credits", 0, c.boundsY + 52, 30, hex(0xF6A83A), hex(0x4A2410));
    cairo_move_to(cr, -120, c.boundsY + 62);
    cairo_curve_to(cr, -40, c.boundsY + 57, 40, c.boundsY + 57, 120, c.boundsY + 62);
    strokeColor(cr, hex(0x6A4420), 1.6, 0.6);
    // Who made the game, in pairs of lines: the part, then the name.
    const std::array<std::pair<std::string_view, std::string_view>, 4> lines{{
        {"Design and code", "Quillon"},
        {"Pictures and sound", "Quillon"},
        {"Published by", "Morvane"},
        {"Thanks to", "every ant that marched"},
    }};
    double y = c.boundsY + 90;
    for (const auto& [role, who] : lines) {
        centredText(cr, role, 0, y, look(13, hex(0x8A5A2A), Cream, 0, false));
        centredText(cr, who, 0, y + 21, look(19, hex(0x3A2210), Cream, 0));
        y += 48;
    }
    centredText(cr, "Click anywhere to close", 0, c.boundsY + c.boundsH - 16,
                look(11, hex(0x8A6A44), Cream, 0, false));
    cairo_restore(cr);
}

void paintConfirmPanel(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    cairo_save(cr);
    clipToBounds(cr, c);
    woodPanel(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, 22, 29, true);
    // A warning sign at the left of the question.
    const double wx = c.boundsX + 36, wy = c.boundsY + 46;
    cairo_new_path(cr);
    cairo_move_to(cr, wx, wy - 14);
    cairo_line_to(cr, wx + 15, wy + 12);
    cairo_line_to(cr, wx - 15, wy + 12);
    cairo_close_path(cr);
    setColor(cr, hex(0xF2C230));
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 2);
    cairo_move_to(cr, wx, wy - 5);
    cairo_line_to(cr, wx, wy + 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeColor(cr, Ink, 2.6);
    cairo_arc(cr, wx, wy + 8, 1.5, 0, 2 * M_PI);
    setColor(cr, Ink);
    cairo_fill(cr);
    centredText(cr, "Erase all progress?", 14, c.boundsY + 56, look(24, hex(0x9A2A16), Cream, 0));
    centredText(cr, "Levels won, experience and upgrades", 0, c.boundsY + 92,
                look(15, hex(0x3A2210), Cream, 0, false));
    centredText(cr, "will be gone for good.", 0, c.boundsY + 113,
                look(15, hex(0x3A2210), Cream, 0, false));
    cairo_restore(cr);
}

// The sound button: a speaker with its waves (frame 1), or struck out (frame 2, muted).
void paintMute(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const bool muted = ctx.frame == 2;
    cairo_save(cr);
    clipToBounds(cr, c);
    drawButton(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, Slate, Icon::None);
    const double s = std::min(c.boundsW, c.boundsH) / 44;
    cairo_translate(cr, c.boundsX + c.boundsW / 2 - 3 * s, c.boundsY + c.boundsH / 2 - 2 * s);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -4);
    cairo_line_to(cr, -5, -4);
    cairo_line_to(cr, 2, -10);
    cairo_line_to(cr, 2, 10);
    cairo_line_to(cr, -5, 4);
    cairo_line_to(cr, -10, 4);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, Ink, 3, 0.6, true);
    setColor(cr, muted ? hex(0xB8B0A4) : Cream);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (muted) {
        cairo_move_to(cr, 6, -6);
        cairo_line_to(cr, 15, 5);
        cairo_move_to(cr, 15, -6);
        cairo_line_to(cr, 6, 5);
        strokeColor(cr, Ink, 5, 0.6, true);
        strokeColor(cr, hex(0xF05A3A), 3);
    } else {
        for (double r : {6.0, 11.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 3, 0, r, -M_PI / 3.2, M_PI / 3.2);
        }
        strokeColor(cr, Ink, 4.5, 0.6, true);
        strokeColor(cr, Cream, 2.4);
    }
    cairo_restore(cr);
}

// --- level select -----------------------------------------------------------------------------

void paintLevelSelect(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    skyGradient(cr, 0, 200, hex(0x5AA8E8), hex(0xD8F0FF));
    cloud(cr, 660, 90, 0.9, 0.8);
    cloud(cr, 220, 60, 0.7, 0.6);
    hills(cr, 150, hex(0x9ACB7A), hex(0x6AA64A), 31);
    meadow(cr, 196, 17);
    // The board that carries the level buttons.
    woodPanel(cr, 138, 102, 524, 412, 26, 37);
    ribbon(cr, 400, 52, 300, "Choose a level", hex(0xD8661A), 30);
}

void paintExpBadge(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x2A1A10), 0.85);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xC8961C), 2.2);
    goldStar(cr, x + h / 2 + 2, y + h / 2 - 3, h * 0.3);
    TextLook caption = look(8.5, hex(0xF2D9A8), Ink, 0, true);
    caption.spacing = 0.8;
    centredText(cr, "EXP", x + h / 2 + 2, y + h - 4, caption);
}

// A level button: 1 locked (grey stone, padlock), 2 open (orange, ready), 3 won (gold, star).
void paintLevelButton(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const int look_ = std::clamp(ctx.frame, 1, 3);
    const ButtonStyle gold{hex(0xFFE27A), hex(0xD89A1A), hex(0x6A4506)};
    const ButtonStyle& style = look_ == 1 ? Disabled : look_ == 2 ? Primary : gold;
    cairo_save(cr);
    clipToBounds(cr, c);
    drawButton(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, style, Icon::None);
    const double cx = c.boundsX + c.boundsW / 2, by = c.boundsY + c.boundsH - 13;
    if (look_ == 1) {
        cairo_arc(cr, cx, by - 4, 4, M_PI, 2 * M_PI);
        strokeColor(cr, hex(0x3A3630), 2);
        roundedRect(cr, cx - 5.5, by - 4, 11, 8, 1.5);
        setColor(cr, hex(0x3A3630));
        cairo_fill(cr);
    } else if (look_ == 2) {
        // Open: three pips that say "play me".
        for (int i = -1; i <= 1; ++i) {
            cairo_arc(cr, cx + i * 8, by, 2.2, 0, 2 * M_PI);
            setColor(cr, Cream, 0.9);
            cairo_fill(cr);
        }
    } else {
        goldStar(cr, cx, by - 1, 7);
    }
    cairo_restore(cr);
}

// The ant on a level button's corner: it waves and hops while the pointer is over the button.
void paintLevelAnim(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const double phase = ((ctx.frame - 1) % 16) / 16.0;
    const double hop = -std::abs(std::sin(phase * 2 * M_PI)) * 4;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    sideAnt(cr, -4, 12 + hop, 0.72, ownerLook(Owner::Us).main, phase, false);
    cairo_restore(cr);
}

// --- shop -----------------------------------------------------------------------------------

void paintShop(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    // Plank wall of the workshop.
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    fillVertical(cr, 0, StageH, hex(0x7A4E2A), hex(0x4A2E16));
    Rng rng(53);
    for (double y = 0; y < StageH; y += 40) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, StageW, y);
        strokeColor(cr, hex(0x2A1808), 2, 0.45);
        for (int k = 0; k < 4; ++k) {
            const double gy = y + rng.range(6, 34);
            cairo_move_to(cr, 0, gy);
            cairo_curve_to(cr, 260, gy + rng.range(-3, 3), 540, gy + rng.range(-3, 3), StageW,
                           gy + rng.range(-2, 2));
            strokeColor(cr, hex(0x2A1808), 0.8, 0.18);
        }
    }
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    cairo_pattern_t* v = cairo_pattern_create_radial(400, 300, 200, 400, 300, 560);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
    // The board of upgrades and the shelf of the chosen one.
    woodPanel(cr, 18, 92, 434, 420, 22, 59);
    woodPanel(cr, 460, 62, 330, 476, 22, 61);
    ribbon(cr, 430, 42, 220, "Upgrades", hex(0x6A3F9A), 26);
}

void paintShopSlot(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    roundedRect(cr, c.boundsX + 3, c.boundsY + 3, c.boundsW - 6, c.boundsH - 6, 14);
    setColor(cr, hex(0xC8A878), 0.45);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0x8A6440), 1.5, 0.8);
}

// The symbol of upgrade n, drawn about the origin in a box of about 60 × 60.
void drawUpgradeSymbol(cairo_t* cr, int n) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb us = ownerLook(Owner::Us).main;
    auto upArrow = [cr](double x, double y, double s, Rgb col) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 9 * s);
        cairo_line_to(cr, x + 7 * s, y - 1 * s);
        cairo_line_to(cr, x + 3 * s, y - 1 * s);
        cairo_line_to(cr, x + 3 * s, y + 8 * s);
        cairo_line_to(cr, x - 3 * s, y + 8 * s);
        cairo_line_to(cr, x - 3 * s, y - 1 * s);
        cairo_line_to(cr, x - 7 * s, y - 1 * s);
        cairo_close_path(cr);
        setColor(cr, col);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 1.5);
    };
    auto egg = [cr](double x, double y, double s) {
        ellipse(cr, x, y, 5 * s, 6.5 * s);
        fillRadial(cr, x - 1.5 * s, y - 2.5 * s, 8 * s, hex(0xFFFFF4), hex(0xE2D2AC), 1, true);
        strokeColor(cr, Ink, 1.2);
    };
    switch (n) {
        case 1:  // growth: an anthill with eggs and an arrow up
            anthill(cr, -4, 22, 0.42, Owner::Us);
            egg(-20, 20, 1);
            egg(12, 22, 0.9);
            upArrow(18, -12, 1.1, hex(0x6ACB4A));
            break;
        case 2:  // speed: a running ant with speed lines
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, -30, -8 + i * 8);
                cairo_line_to(cr, -16 + i * 2, -8 + i * 8);
            }
            strokeColor(cr, Cream, 2.4, 0.9);
            sideAnt(cr, 2, 14, 1.5, us, 0.2, false);
            break;
        case 3:  // income: a stack of coins
            for (int i = 0; i < 4; ++i) {
                ellipse(cr, -6 + (i % 2) * 3, 18 - i * 8, 16, 6);
                fillVertical(cr, 12 - i * 8, 24 - i * 8, hex(0xFFE27A), hex(0xC88A10), 1, true);
                strokeColor(cr, hex(0x6A4506), 1.3);
            }
            cairo_arc(cr, 16, -6, 11, 0, 2 * M_PI);
            fillRadial(cr, 13, -9, 14, hex(0xFFF2A0), hex(0xD09010), 1, true);
            strokeColor(cr, hex(0x6A4506), 1.5);
            centredText(cr, "$", 16, -1.5, look(13, hex(0x8A5A06), Cream, 0));
            break;
        case 4:  // room: a big anthill and a plus
            anthill(cr, -2, 26, 0.5, Owner::Us);
            cairo_move_to(cr, 20, -22);
            cairo_line_to(cr, 20, -6);
            cairo_move_to(cr, 12, -14);
            cairo_line_to(cr, 28, -14);
            strokeColor(cr, Ink, 7, 1, true);
            strokeColor(cr, hex(0x6ACB4A), 4);
            break;
        case 5:  // experience: a star with sparkles
            goldStar(cr, 0, 2, 24);
            for (const auto& p : {std::array<double, 2>{-22, -18}, {22, -20}, {20, 20}}) {
                star(cr, p[0], p[1], 5, 1.6, 4);
                setColor(cr, {1, 1, 1}, 0.95);
                cairo_fill(cr);
            }
            break;
        case 6:  // reinforcements: the carrier bee with its ant
            cairo_save(cr);
            cairo_scale(cr, 1.5, 1.5);
            carrierBee(cr, true, 0.2);
            cairo_restore(cr);
            break;
        case 7:  // bomb: a heavy bomb with a lit fuse
            cairo_arc(cr, -2, 6, 18, 0, 2 * M_PI);
            fillRadial(cr, -8, 0, 24, hex(0x6A6A72), hex(0x141418), 1, true);
            strokeColor(cr, Ink, 1.6);
            cairo_arc(cr, -9, -1, 4.5, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1}, 0.5);
            cairo_fill(cr);
            cairo_move_to(cr, 10, -9);
            cairo_curve_to(cr, 14, -16, 20, -14, 22, -20);
            strokeColor(cr, hex(0xC8A070), 2.4);
            star(cr, 23, -22, 7, 2.6, 6);
            setColor(cr, hex(0xFFD040));
            cairo_fill(cr);
            break;
        case 8:  // population boom: a heart and eggs
            heart(cr, 0, -6, 40);
            fillRadial(cr, -6, -12, 28, hex(0xFF9AB8), hex(0xD8245A), 1, true);
            strokeColor(cr, Ink, 1.8);
            egg(-14, 18, 1.1);
            egg(0, 21, 1.1);
            egg(14, 18, 1.1);
            break;
        case 9:  // abilities: an hourglass and a coin going down
        default:
            cairo_new_path(cr);
            cairo_move_to(cr, -14, -22);
            cairo_line_to(cr, 10, -22);
            cairo_curve_to(cr, 10, -6, -2, -4, -2, 0);
            cairo_curve_to(cr, -2, 4, 10, 6, 10, 22);
            cairo_line_to(cr, -14, 22);
            cairo_curve_to(cr, -14, 6, -2, 4, -2, 0);
            cairo_curve_to(cr, -2, -4, -14, -6, -14, -22);
            cairo_close_path(cr);
            fillVertical(cr, -22, 22, hex(0xE8F4FF), hex(0xA8C8E8), 1, true);
            strokeColor(cr, Ink, 1.6);
            cairo_new_path(cr);
            cairo_move_to(cr, -10, 20);
            cairo_line_to(cr, 6, 20);
            cairo_line_to(cr, -2, 8);
            cairo_close_path(cr);
            setColor(cr, hex(0xE0B050));
            cairo_fill(cr);
            for (double y : {-24.0, 24.0}) {
                roundedRect(cr, -18, y - 3, 32, 6, 2);
                setColor(cr, hex(0x8A5A30));
                cairo_fill_preserve(cr);
                strokeColor(cr, Ink, 1.2);
            }
            cairo_arc(cr, 18, 8, 9, 0, 2 * M_PI);
            fillRadial(cr, 16, 6, 12, hex(0xFFF2A0), hex(0xD09010), 1, true);
            strokeColor(cr, hex(0x6A4506), 1.4);
            upArrow(18, 8, -0.6, hex(0xE0503A));
            break;
    }
}

struct Medallion {
    Rgb inner, outer;
};
Medallion medallionOf(int n) {
    static const std::array<Medallion, 9> looks{{
        {hex(0xD8F0A8), hex(0x5A9A3C)},
        {hex(0xFFE0A8), hex(0xD07A2A)},
        {hex(0xFFF0B0), hex(0xB88A1A)},
        {hex(0xF6C27A), hex(0xB0642A)},
        {hex(0xE0D0FF), hex(0x6A4AB8)},
        {hex(0xD8F0A8), hex(0x4A8A3C)},
        {hex(0xBCE2FF), hex(0x3C78B8)},
        {hex(0xFFC4D4), hex(0xB8487A)},
        {hex(0xC8E8F8), hex(0x3A7AA0)},
    }};
    return looks[static_cast<std::size_t>(std::clamp(n, 1, 9) - 1)];
}

void medallion(cairo_t* cr, int n, double r) {
    cairo_arc(cr, 0, 2, r, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    fillVertical(cr, -r, r, hex(0x4A5266), hex(0x1E2230), 1, true);
    strokeColor(cr, hex(0x0C0E14), 2);
    const Medallion m = medallionOf(n);
    cairo_arc(cr, 0, 0, r - 5, 0, 2 * M_PI);
    fillRadial(cr, -r * 0.25, -r * 0.35, r * 1.5, m.inner, m.outer, 1, true);
    strokeColor(cr, darker(m.outer, 0.5), 1.5);
    cairo_save(cr);
    cairo_arc(cr, 0, 0, r - 5, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_scale(cr, (r - 6) / 32, (r - 6) / 32);
    drawUpgradeSymbol(cr, n);
    cairo_restore(cr);
}

void paintShopIcon(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_translate(cr, c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2);
    medallion(cr, ctx.frame, std::min(c.boundsW, c.boundsH) / 2 - 2);
    cairo_restore(cr);
}

// The mark that the next level of an upgrade is affordable: a green badge with an arrow up.
void paintShopInd(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double r = std::min(c.boundsW, c.boundsH) / 2 - 1;
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + c.boundsH / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx - 3, cy - 4, r * 1.6, hex(0xA8F07A), hex(0x2E8A1E), 1, true);
    strokeColor(cr, {1, 1, 1}, 2);
    cairo_new_path(cr);
    const double s = r / 11;
    cairo_move_to(cr, cx, cy - 7 * s);
    cairo_line_to(cr, cx + 6 * s, cy);
    cairo_line_to(cr, cx + 2.5 * s, cy);
    cairo_line_to(cr, cx + 2.5 * s, cy + 6 * s);
    cairo_line_to(cr, cx - 2.5 * s, cy + 6 * s);
    cairo_line_to(cr, cx - 2.5 * s, cy);
    cairo_line_to(cr, cx - 6 * s, cy);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

// An upgrade's level: five pips, one lit for each level bought (frame L lights L - 1); all five
// gold at the top level.
void paintShopLevel(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const int lit = std::clamp(ctx.frame, 1, 6) - 1;
    const double step = c.boundsW / 5;
    const double r = std::min(step * 0.36, c.boundsH / 2 - 1.5);
    const double cy = c.boundsY + c.boundsH / 2;
    for (int i = 0; i < 5; ++i) {
        const double cx = c.boundsX + step * (i + 0.5);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        if (i < lit) {
            const bool top = lit == 5;
            fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.6, top ? hex(0xFFF2A0) : hex(0xB8F08A),
                       top ? hex(0xD89A1A) : hex(0x3E9A2A), 1, true);
            strokeColor(cr, Ink, 1.4);
        } else {
            setColor(cr, hex(0x2A1A10), 0.55);
            cairo_fill_preserve(cr);
            strokeColor(cr, hex(0xC8A878), 1.2, 0.8);
        }
    }
}

// The card of the selected upgrade: its medallion large, and the ruled space its words take.
void paintShopInfo(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_save(cr);
    cairo_translate(cr, 0, c.boundsY + 72);
    medallion(cr, ctx.frame, 62);
    cairo_restore(cr);
    // The dark slate the words are written on.
    roundedRect(cr, c.boundsX + 6, -22, c.boundsW - 12, 158, 12);
    fillVertical(cr, -22, 136, hex(0x3A2A1E), hex(0x22160E), 0.92, true);
    strokeColor(cr, hex(0xC8961C), 1.6);
    cairo_move_to(cr, -110, 84);
    cairo_line_to(cr, 110, 84);
    strokeColor(cr, hex(0xC8961C), 1, 0.5);
    cairo_restore(cr);
}

void paintShopPrice(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x2A1A10), 0.85);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xC8961C), 2);
    goldStar(cr, x + h / 2 + 3, y + h / 2, h * 0.34);
    TextLook caption = look(9, hex(0xF2D9A8), Ink, 0, true);
    centredText(cr, "COST", x + w - 20, y + h / 2 + 3, caption);
}

// The buy button: frame 1 greyed out (too dear or at the top), frame 2 ready.
void paintShopBuy(const PaintContext& ctx) {
    if (ctx.frame >= 2) {
        paintButton(ctx, Leaf, Icon::Check);
    } else {
        paintButton(ctx, Disabled, Icon::None);
    }
}

// --- final screen ---------------------------------------------------------------------------

void paintFinal(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    skyGradient(cr, 0, 420, hex(0x0E1432), hex(0x3A3A7A));
    Rng rng(71);
    for (int i = 0; i < 90; ++i) {
        const double sx = rng.range(0, StageW), sy = rng.range(0, 380);
        cairo_arc(cr, sx, sy, rng.range(0.6, 1.8), 0, 2 * M_PI);
        setColor(cr, {1, 1, 0.9}, rng.range(0.4, 0.9));
        cairo_fill(cr);
    }
    hills(cr, 380, hex(0x2A4A3A), hex(0x1E3A2A), 73);
    meadow(cr, 430, 79, 0.45);
    // The colony's hill, with every flag flying, and its warriors around it.
    anthill(cr, 400, 470, 1.5, Owner::Us);
    anthill(cr, 160, 462, 0.8, Owner::Us);
    anthill(cr, 640, 462, 0.8, Owner::Us);
    const Rgb us = ownerLook(Owner::Us).main;
    for (int i = 0; i < 5; ++i) sideAnt(cr, 230 + i * 24, 470 + (i % 2) * 6, 1, us, i * 0.2, false);
    cairo_save(cr);
    cairo_translate(cr, 800, 0);
    cairo_scale(cr, -1, 1);
    for (int i = 0; i < 5; ++i)
        sideAnt(cr, 230 + i * 24, 470 + (i % 2) * 6, 1, us, i * 0.3, i == 2);
    cairo_restore(cr);
    // A glow where the words go.
    softShadow(cr, 400, 260, 330, 100, 0.35);
}

// A burst of sparks: it opens over frames 1 to 30 and fades out by the end.
void paintFirework(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    constexpr int Frames = 45;
    const int f = std::clamp(ctx.frame, 1, Frames);
    if (f > 40) return;  // the sky rests between bursts
    const double open = smoothstep(1, 30, f);
    const double fade = 1 - smoothstep(26, 40, f);
    const double r = (c.boundsW / 2 - 8) * open;
    const std::array<Rgb, 3> colours{hex(0xFFD24A), hex(0xFF7A5A), hex(0x8AE0FF)};
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_translate(cr, c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * M_PI / 18;
        const Rgb col = colours[static_cast<std::size_t>(i % 3)];
        const double droop = open * 6;
        cairo_move_to(cr, std::cos(a) * r * 0.55, std::sin(a) * r * 0.55 + droop * 0.5);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r + droop);
        strokeColor(cr, col, 2.6, 0.9 * fade);
        cairo_arc(cr, std::cos(a) * r, std::sin(a) * r + droop, 2.6, 0, 2 * M_PI);
        setColor(cr, lighter(col, 0.5), fade);
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 0, 6 * (1 - open) + 2, 0, 2 * M_PI);
    setColor(cr, {1, 1, 0.9}, fade);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Every picture of the shell keeps within its clip's bounds, whatever its scenery reaches for.
void clipped(std::string art, Painter painter) {
    registerPainter(std::move(art), [painter = std::move(painter)](const PaintContext& ctx) {
        cairo_save(ctx.cr);
        clipToBounds(ctx.cr, ctx.clip);
        painter(ctx);
        cairo_restore(ctx.cr);
    });
}

}  // namespace

void registerShellPainters() {
    clipped("preloader_back", paintPreloaderBack);
    clipped("preloader_ant", paintPreloaderAnt);
    clipped("loading", paintLoading);
    registerButton("preloader_play", Primary, Icon::Play);
    clipped("splash_back", paintSplashBack);
    clipped("quillon_logo", paintQuillonLogo);

    clipped("cover_mc", paintCover);
    registerButton("cover_play", Primary, Icon::Play);
    registerButton("cover_credits", Secondary, Icon::Scroll);
    registerButton("cover_unlock", Slate, Icon::Unlock);
    registerButton("cover_erase", Slate, Icon::Trash);
    clipped("morvane_logo", paintMorvaneLogo);
    clipped("cred_wind", paintCreditsWindow);
    clipped("confirm_panel", paintConfirmPanel);
    registerButton("button_erase_yes", Danger, Icon::Trash);
    registerButton("button_erase_no", Leaf, Icon::Check);
    clipped("muteBtn", paintMute);

    clipped("window_selectlevel", paintLevelSelect);
    clipped("exp_badge", paintExpBadge);
    clipped("button_level", paintLevelButton);
    clipped("button_level_anim", paintLevelAnim);
    registerButton("button_upgrades", Royal, Icon::Upgrade);

    clipped("shop", paintShop);
    clipped("shop_slot", paintShopSlot);
    clipped("shop_icon", paintShopIcon);
    clipped("shop_ind", paintShopInd);
    clipped("shop_level", paintShopLevel);
    clipped("shop_info", paintShopInfo);
    clipped("shop_price", paintShopPrice);
    clipped("shop_buy", paintShopBuy);
    registerButton("button_Walkthrough_gameplay", Earthy, Icon::Book);

    clipped("final_mc", paintFinal);
    clipped("final_firework", paintFirework);
    registerButton("addGameToSite", Earthy, Icon::Download);
}

}  // namespace kelvorn::paint
