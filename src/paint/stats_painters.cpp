// The story of a battle as pictures: the panel, the line graph of each owner's warriors over the
// level and the band of the bases each held below it, drawn from the numbers their text fields
// carry (rules/stats_series.h), in the owners' colours of the palette in use and each with a
// pattern of its own so that the owners stay apart without colour (the player's line solid, the
// first rival's dashed, the second's dotted, nobody's thin dash-dot); the key to those lines; the
// result windows' stats button, the HUD's game speed button (x1, x2, x4) and the plate of a best
// time on a level button.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "paint/menu_buttons.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"
#include "rules/stats_series.h"

namespace kelvorn::paint {

namespace {

constexpr Rgb InkBrown = hex(0x3A2210);
constexpr Rgb Sheet = hex(0xFBF1DA);
constexpr Rgb GridInk = hex(0xB89E74);

// The painters' owner for a series row (the series follow the console's order of owners).
Owner paintOwner(std::size_t seriesRow) {
    switch (static_cast<OwnerId>(seriesRow)) {
        case OwnerId::Us:
            return Owner::Us;
        case OwnerId::Enemy1:
            return Owner::Enemy1;
        case OwnerId::Enemy2:
            return Owner::Enemy2;
        case OwnerId::Neutral:
            break;
    }
    return Owner::Neutral;
}

// How an owner's line is drawn beside its colour.
struct LineLook {
    double width;
    std::array<double, 4> dashes;  // on, off, on, off (all 0: solid)
    int dashCount;
    bool round;
};
LineLook lineLook(Owner owner) {
    switch (owner) {
        case Owner::Us:
            return {3.4, {}, 0, false};
        case Owner::Enemy1:
            return {3.0, {11, 5, 0, 0}, 2, false};
        case Owner::Enemy2:
            return {3.4, {0.1, 6.5, 0, 0}, 2, true};
        case Owner::Neutral:
            break;
    }
    return {2.0, {8, 3, 2, 3}, 4, false};
}

void strokeOwnerLine(cairo_t* cr, Owner owner, Palette palette) {
    const LineLook line = lineLook(owner);
    const OwnerLook& look = ownerLook(owner, palette);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A dark edge under the line keeps light colours readable on the sheet.
    cairo_set_line_cap(cr, line.round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, line.dashes.data(), line.dashCount, 0);
    setColor(cr, Ink, 0.55);
    cairo_set_line_width(cr, line.width + 2.2);
    cairo_stroke_preserve(cr);
    setColor(cr, look.main);
    cairo_set_line_width(cr, line.width);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

TextLook small(double size, Rgb color = InkBrown, bool bold = false) {
    return plainText(size, color, bold);
}

std::string clock(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", total / 60, total % 60);
    return buf;
}

// A step between grid lines that gives at most `most` lines over `range`: 1, 2, 5 times a power
// of ten.
double niceStep(double range, int most) {
    if (!(range > 0)) return 1;
    const double raw = range / most;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10 * power;
}

// The sheet the graph and the band are drawn on, its edge inside the bounds.
void sheet(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, 6);
    setColor(cr, Sheet);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0x6A4420), 1.4);
}

void noSamples(cairo_t* cr, const Clip& c) {
    centredText(cr, "No seconds played yet", c.boundsX + c.boundsW / 2,
                c.boundsY + c.boundsH / 2 + 5, small(14, InkBrown, true));
}

// Margins of the graph inside its bounds: the counts on the left, the times below.
constexpr double AxisLeft = 40, AxisBottom = 22, AxisTop = 10, AxisRight = 12;

void paintGraph(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    sheet(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH);
    const auto series = parseSeries(c.text ? *c.text : std::string_view{});
    if (!series || series->seconds.empty()) {
        noSamples(cr, c);
        return;
    }
    const double x0 = c.boundsX + AxisLeft, x1 = c.boundsX + c.boundsW - AxisRight;
    const double y0 = c.boundsY + c.boundsH - AxisBottom, y1 = c.boundsY + AxisTop;
    const double tEnd = std::max(1.0, series->seconds.back());
    double top = 1;
    for (const auto& row : series->values) {
        for (const double v : row) top = std::max(top, v);
    }
    const double yStep = niceStep(top, 5);
    top = std::ceil(top / yStep) * yStep;
    const auto px = [&](double t) { return x0 + (x1 - x0) * t / tEnd; };
    const auto py = [&](double v) { return y0 - (y0 - y1) * std::max(0.0, v) / top; };

    // The grid, the counts and the times.
    for (double v = 0; v <= top + 1e-9; v += yStep) {
        cairo_move_to(cr, x0, py(v));
        cairo_line_to(cr, x1, py(v));
        strokeColor(cr, GridInk, v == 0 ? 1.4 : 0.8, v == 0 ? 1 : 0.6);
        char buf[24];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        const TextLook look = small(11);
        const double w = textWidth(cr, buf, look);
        centredText(cr, buf, x0 - 6 - w / 2, py(v) + 4, look);
    }
    const double tStep = niceStep(tEnd, 6) < 10 ? niceStep(tEnd, 6) : std::ceil(tEnd / 6 / 15) * 15;
    for (double t = 0; t <= tEnd + 1e-9; t += tStep) {
        cairo_move_to(cr, px(t), y0);
        cairo_line_to(cr, px(t), y0 + 4);
        strokeColor(cr, GridInk, 1);
        centredText(cr, clock(t), px(t), y0 + 16, small(11));
    }

    // Nobody's line first, the player's last, on top.
    cairo_save(cr);
    cairo_rectangle(cr, x0 - 4, y1 - 4, x1 - x0 + 8, y0 - y1 + 8);
    cairo_clip(cr);
    for (const OwnerId who : {OwnerId::Neutral, OwnerId::Enemy2, OwnerId::Enemy1, OwnerId::Us}) {
        const auto& row = series->values[indexOf(who)];
        if (row.empty()) continue;
        cairo_new_path(cr);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const double x = px(series->seconds[i]), y = py(row[i]);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        if (row.size() == 1) cairo_line_to(cr, px(series->seconds[0]) + 1, py(row[0]));
        strokeOwnerLine(cr, paintOwner(indexOf(who)), ctx.palette);
    }
    cairo_restore(cr);
}

// The pattern laid over an owner's share of the band (none for the player and nobody).
void bandPattern(cairo_t* cr, Owner owner, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (owner == Owner::Enemy1) {
        for (double s = x - h; s < x + w; s += 8) {
            cairo_move_to(cr, s, y + h);
            cairo_line_to(cr, s + h, y);
        }
        strokeColor(cr, Ink, 1.6, 0.55);
    } else if (owner == Owner::Enemy2) {
        for (double dy = y + 4; dy < y + h; dy += 8) {
            for (double dx = x + 4; dx < x + w; dx += 8) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, dx, dy, 1.8, 0, 2 * M_PI);
            }
        }
        setColor(cr, Ink, 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void paintBand(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    sheet(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH);
    const auto series = parseSeries(c.text ? *c.text : std::string_view{});
    if (!series || series->seconds.empty()) return;
    const double x0 = c.boundsX + AxisLeft, x1 = c.boundsX + c.boundsW - AxisRight;
    const double y0 = c.boundsY + c.boundsH - 6, y1 = c.boundsY + 6;
    const double tEnd = std::max(1.0, series->seconds.back());
    const auto px = [&](double t) { return x0 + (x1 - x0) * t / tEnd; };
    const std::size_t n = series->seconds.size();
    // Each sample holds until the next; the player at the bottom, nobody on top.
    for (std::size_t i = 0; i < n; ++i) {
        const double xa = px(series->seconds[i]);
        const double xb = i + 1 < n ? px(series->seconds[i + 1]) : x1;
        if (xb <= xa) continue;
        double total = 0;
        for (const auto& row : series->values) total += std::max(0.0, row[i]);
        if (!(total > 0)) continue;
        double y = y0;
        for (const OwnerId who :
             {OwnerId::Us, OwnerId::Enemy1, OwnerId::Enemy2, OwnerId::Neutral}) {
            const double share = std::max(0.0, series->values[indexOf(who)][i]) / total;
            const double h = (y0 - y1) * share;
            if (h <= 0) continue;
            const Owner owner = paintOwner(indexOf(who));
            // A hair wider than the step, so neighbouring steps leave no seam.
            cairo_rectangle(cr, xa, y - h, xb - xa + 0.6, h);
            setColor(cr, ownerLook(owner, ctx.palette).main, owner == Owner::Neutral ? 0.7 : 1);
            cairo_fill(cr);
            bandPattern(cr, owner, xa, y - h, xb - xa + 0.6, h);
            y -= h;
        }
    }
    cairo_rectangle(cr, x0, y1, x1 - x0, y0 - y1);
    strokeColor(cr, Ink, 1.2, 0.7);
}

// The key: frame 1 the player, 2 nobody, 3 the first rival, 4 the second, each as its line over
// a swatch of its share of the band.
void paintLegend(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const Owner owner = ownerOfFrame(ctx.frame);
    const double x = c.boundsX, y = c.boundsY, w = c.boundsW, h = c.boundsH;
    cairo_rectangle(cr, x + 1, y + h * 0.55, w - 2, h * 0.45 - 1);
    setColor(cr, ownerLook(owner, ctx.palette).main, owner == Owner::Neutral ? 0.7 : 1);
    cairo_fill(cr);
    bandPattern(cr, owner, x + 1, y + h * 0.55, w - 2, h * 0.45 - 1);
    cairo_move_to(cr, x + 3, y + h * 0.3);
    cairo_line_to(cr, x + w - 3, y + h * 0.3);
    strokeOwnerLine(cr, owner, ctx.palette);
}

void paintStatsPanel(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    menu::woodPanel(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, 24, 53);
    TextLook t = small(28, hex(0xF6A83A), true);
    t.outline = hex(0x4A2410);
    t.outlineAlpha = 1;
    centredText(cr, "The story of the battle", c.boundsX + c.boundsW / 2, c.boundsY + 46, t);
}

// The result windows' stats button: a small bar chart on a raised face.
void paintStatsButton(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    menu::drawButton(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, menu::Royal, menu::Icon::None);
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + (c.boundsH - 3.5) / 2;
    const std::array<double, 3> heights{8, 14, 11};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double bx = cx - 10 + 7.5 * static_cast<double>(i);
        roundedRect(cr, bx, cy + 8 - heights[i], 5, heights[i], 1.2);
    }
    setColor(cr, Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColor(cr, Cream);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 12, cy + 8.5);
    cairo_line_to(cr, cx + 12, cy + 8.5);
    strokeColor(cr, Cream, 1.6);
}

// The game speed: frame 1 x1, 2 x2, 3 x4, as that many arrowheads and the factor.
void paintSpeedButton(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const int frame = std::clamp(ctx.frame, 1, 3);
    menu::drawButton(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH,
                     frame == 1 ? menu::Slate : menu::Primary, menu::Icon::None);
    const double cy = c.boundsY + (c.boundsH - 3.5) / 2;
    const int heads = frame == 1 ? 1 : frame == 2 ? 2 : 3;
    const double left = c.boundsX + 9;
    for (int i = 0; i < heads; ++i) {
        const double hx = left + 6 * i;
        cairo_move_to(cr, hx, cy - 6);
        cairo_line_to(cr, hx + 7, cy);
        cairo_line_to(cr, hx, cy + 6);
        cairo_close_path(cr);
    }
    setColor(cr, Ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    setColor(cr, Cream);
    cairo_fill(cr);
    TextLook t = small(15, Cream, true);
    t.outline = Ink;
    t.outlineAlpha = 0.9;
    const char* factor = frame == 1 ? "x1" : frame == 2 ? "x2" : "x4";
    centredText(cr, factor, c.boundsX + c.boundsW - 15, cy + 5.5, t);
}

// A best time on a won level button: its text on a dark plate that covers the button's star.
void paintBestTime(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    roundedRect(cr, c.boundsX + 0.5, c.boundsY + 0.5, c.boundsW - 1, c.boundsH - 1,
                (c.boundsH - 1) / 2);
    setColor(cr, hex(0x5A3A10), 0.92);
    cairo_fill(cr);
    centredText(cr, c.text ? *c.text : std::string_view{}, c.boundsX + c.boundsW / 2,
                c.boundsY + c.boundsH - 5.5, small(12, Cream, true));
}

}  // namespace

void registerStatsPainters() {
    registerPainter("level_best_time", paintBestTime);
    registerPainter("stats_panel", paintStatsPanel);
    registerPainter("stats_graph", paintGraph);
    registerPainter("stats_bases", paintBand);
    registerPainter("stats_legend", paintLegend);
    registerPainter("button_stats", paintStatsButton);
    registerPainter("button_speed", paintSpeedButton);
}

}  // namespace kelvorn::paint
