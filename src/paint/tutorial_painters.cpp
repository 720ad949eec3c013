// The tutorials' pictures: the message window with its wrapped text and OK button, the shading
// layer (a dark veil over the level with soft clear holes where the step happens, their places
// read from the shade's text) and the bobbing arrow that points at a base or a button.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "art/tutorial_clips.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// --- the shade ---------------------------------------------------------------------------------

constexpr Rgb Veil = hex(0x0C0A16);
// Dark enough to lead the eye, light enough to follow the warriors under it.
constexpr double VeilAlpha = 0.5;

void paintShade(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const std::vector<ShadeHole> holes =
        art::decodeShadeHoles(c.text ? std::string_view(*c.text) : std::string_view{});
    cairo_save(cr);
    clipToBounds(cr, c);
    // The veil on a group of its own, so the holes cut only the veil.
    cairo_push_group(cr);
    cairo_rectangle(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH);
    setColor(cr, Veil, VeilAlpha);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (const ShadeHole& h : holes) {
        cairo_pattern_t* soft = cairo_pattern_create_radial(h.x, h.y, 0, h.x, h.y, h.r * 1.25);
        cairo_pattern_add_color_stop_rgba(soft, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(soft, 0.7, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(soft, 1, 0, 0, 0, 0);
        cairo_set_source(cr, soft);
        cairo_arc(cr, h.x, h.y, h.r * 1.25, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(soft);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // A dashed golden ring around each clear place draws the eye to it.
    const double dash[] = {9, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const ShadeHole& h : holes) {
        cairo_new_path(cr);
        cairo_arc(cr, h.x, h.y, h.r * 0.92, 0, 2 * M_PI);
        strokeColor(cr, Gold, 2.5, 0.85);
    }
    cairo_restore(cr);
}

// --- the arrow ---------------------------------------------------------------------------------

constexpr Rgb ArrowFace = hex(0xFFD23A);
constexpr Rgb ArrowSide = hex(0xE07A10);

// Points down with its tip at the origin; it bobs towards the target and back once a loop.
void paintArrow(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, art::ArrowFrames);
    const double lift = 10 * (0.5 + 0.5 * std::cos(2 * M_PI * t));
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_translate(cr, 0, -lift);
    const double headW = 17, headH = 30, shaftW = 7, shaftTop = -74;
    auto outline = [cr, headW, headH, shaftW, shaftTop] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, headW, -headH);
        cairo_line_to(cr, shaftW, -headH);
        cairo_line_to(cr, shaftW, shaftTop + 4);
        cairo_arc_negative(cr, 0, shaftTop + 4, shaftW, 0, M_PI);
        cairo_line_to(cr, -shaftW, -headH);
        cairo_line_to(cr, -headW, -headH);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline();
    fillVertical(cr, shaftTop, 0, ArrowFace, ArrowSide, 1, true);
    strokeColor(cr, Ink, 3);
    // A light streak down the left side of the shaft.
    cairo_new_path(cr);
    cairo_move_to(cr, -shaftW + 3, shaftTop + 6);
    cairo_line_to(cr, -shaftW + 3, -headH - 2);
    strokeColor(cr, Cream, 2, 0.7);
    cairo_restore(cr);
}

// --- the window --------------------------------------------------------------------------------

void paintWindow(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double x = c.boundsX, y = c.boundsY, w = c.boundsW, h = c.boundsH;
    cairo_save(cr);
    clipToBounds(cr, c);
    // Wooden frame, parchment sheet, and a dark ribbon behind the title.
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 20);
    fillVertical(cr, y, y + h, hex(0x8A5A30), hex(0x56361A), 1, true);
    strokeColor(cr, Ink, 3);
    roundedRect(cr, x + 12, y + 44, w - 24, h - 56, 12);
    fillVertical(cr, y + 44, y + h - 12, hex(0xFFF3D6), hex(0xF0D9A8), 1, true);
    strokeColor(cr, hex(0x6A4020), 1.5);
    roundedRect(cr, x + 40, y + 10, w - 80, 32, 10);
    fillVertical(cr, y + 10, y + 42, hex(0x7A2E18), hex(0x4E1A0C), 1, true);
    strokeColor(cr, Ink, 1.5);
    // A trail of ant footprints along the sheet's lower edge, for a little life.
    for (int i = 0; i < 6; ++i) {
        const double fx = x + 40 + i * 14, fy = y + h - 24 + (i % 2) * 4;
        ellipse(cr, fx, fy, 2, 1.4);
        setColor(cr, hex(0xB08850), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Words wrapped into lines that fit the field's width, centred (or aligned as the style says)
// and the block centred in the field's height.
void paintMessage(const PaintContext& ctx) {
    const Clip& c = ctx.clip;
    if (!c.text || c.text->empty()) return;
    cairo_t* cr = ctx.cr;
    const TextStyle& style = c.textStyle;
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);

    auto widthOf = [cr](const std::string& s) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, s.c_str(), &ext);
        return ext.x_advance;
    };
    // Greedy wrapping into lines no wider than `width`.
    auto wrap = [&](double width) {
        std::vector<std::string> lines;
        std::string line;
        std::string_view rest = *c.text;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::string word(rest.substr(0, space));
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            if (word.empty()) continue;
            const std::string tried = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && widthOf(tried) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    };
    // Balanced: the narrowest width that needs no more lines than the full width does, so the
    // lines come out even and the last one is never a lonely word.
    std::vector<std::string> lines = wrap(c.boundsW);
    double lo = c.boundsW * 0.4, hi = c.boundsW;
    for (int i = 0; i < 14; ++i) {
        const double mid = (lo + hi) / 2;
        if (wrap(mid).size() <= lines.size()) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    lines = wrap(hi);

    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    const double lineH = fext.height;
    double baseline =
        c.boundsY + (c.boundsH - lineH * static_cast<double>(lines.size())) / 2 + fext.ascent;
    const Rgb color = hex(style.color);
    for (const std::string& l : lines) {
        const double lw = widthOf(l);
        double lx = c.boundsX;
        if (style.align == TextStyle::Align::Center) lx += (c.boundsW - lw) / 2;
        if (style.align == TextStyle::Align::Right) lx += c.boundsW - lw;
        cairo_move_to(cr, lx, baseline);
        setColor(cr, color);
        cairo_show_text(cr, l.c_str());
        baseline += lineH;
    }
    cairo_restore(cr);
}

void paintOkButton(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    const double depth = 3.5, r = std::min(14.0, h * 0.4);
    cairo_save(cr);
    clipToBounds(cr, c);
    roundedRect(cr, x, y + depth, w, h - depth, r);
    setColor(cr, hex(0x1E4A10));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - depth, r);
    fillVertical(cr, y, y + h - depth, hex(0x8EDC4A), hex(0x3E9420), 1, true);
    strokeColor(cr, hex(0x173A0A), 2);
    roundedRect(cr, x + 4, y + 3, w - 8, (h - depth) * 0.42, r * 0.7);
    setColor(cr, hex(0xFFFFFF), 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void registerTutorialPainters() {
    registerPainter("tutorial_shade", paintShade);
    registerPainter("tutorial_arrow", paintArrow);
    registerPainter("tutorial_window", paintWindow);
    registerPainter("tutorial_message", paintMessage);
    registerPainter("tutorial_ok_button", paintOkButton);
}

}  // namespace kelvorn::paint
