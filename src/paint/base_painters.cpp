// The anthills: a ground base (a mound with an entrance), an air base (a steep hill with a perch
// and a wing emblem) and a mine (a rocky hill full of gold), each in the four owners' looks. An
// owner shows by colour and, for players who cannot tell the colours apart, by the shape of the
// banner on top and the pattern of the ring on the ground. The plate below the hill carries the
// warrior count, which the base's text field writes over it.
#include <cmath>

#include "paint/owner_marks.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

enum class Kind { Ground, Air, Mine };

// The plate that the warrior count is written on.
void drawPlate(cairo_t* cr, const OwnerLook& look) {
    roundedRect(cr, -19, 20, 38, 16, 8);
    setColor(cr, hex(0x1C120C), 0.78);
    cairo_fill_preserve(cr);
    strokeColor(cr, look.main, 1.6);
}

// Speckles of earth inside the current clip.
void speckle(cairo_t* cr, Rgb base, std::uint64_t seed, int count, double x0, double y0, double w,
             double h) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = x0 + rng.next() * w, y = y0 + rng.next() * h;
        const double r = rng.range(0.6, 1.6);
        ellipse(cr, x, y, r * 1.3, r);
        setColor(cr, rng.next() < 0.5 ? darker(base, 0.35) : lighter(base, 0.3), 0.55);
        cairo_fill(cr);
    }
}

Rgb earthOf(const OwnerLook& look, Owner owner) {
    return owner == Owner::Neutral ? hex(0xA08F76) : mix(Soil, look.main, 0.62);
}

// The ground mound: a round dome with a crater on top and an entrance at the front.
void drawGroundMound(cairo_t* cr, const OwnerLook& look, Owner owner) {
    const Rgb earth = earthOf(look, owner);
    auto outline = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, -28, 13);
        cairo_curve_to(cr, -28, -4, -15, -21, 0, -21);
        cairo_curve_to(cr, 15, -21, 28, -4, 28, 13);
        cairo_curve_to(cr, 18, 19, -18, 19, -28, 13);
        cairo_close_path(cr);
    };
    outline();
    fillRadial(cr, -8, -10, 40, lighter(earth, 0.35), darker(earth, 0.3));
    // Layers of earth and crumbs.
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        const double y = -12 + i * 7.5;
        cairo_move_to(cr, -30, y + 6);
        cairo_curve_to(cr, -12, y - 1, 12, y - 1, 30, y + 6);
        strokeColor(cr, darker(earth, 0.3), 1.1, 0.35);
    }
    speckle(cr, earth, 11, 40, -26, -20, 52, 36);
    // Light from the upper left.
    ellipse(cr, -9, -11, 10, 6);
    setColor(cr, {1, 1, 1}, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    strokeColor(cr, darker(look.dark, 0.25), 1.6);
    // Crater on top.
    ellipse(cr, 0, -18, 5.5, 2.2);
    setColor(cr, darker(earth, 0.6));
    cairo_fill(cr);
    // Entrance with a lip of earth.
    ellipse(cr, 0, 6, 7.5, 6);
    setColor(cr, hex(0x120A06));
    cairo_fill(cr);
    cairo_arc(cr, 0, 6, 8, M_PI * 1.05, M_PI * 1.95);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeColor(cr, lighter(earth, 0.3), 2.2);
}

// The air hill: steep and terraced, with a twig perch on the left and wings round its entrance.
void drawAirHill(cairo_t* cr, const OwnerLook& look, Owner owner) {
    const Rgb earth = earthOf(look, owner);
    auto outline = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, -25, 13);
        cairo_curve_to(cr, -22, 0, -10, -22, -2, -24);
        cairo_line_to(cr, 2, -24);
        cairo_curve_to(cr, 10, -22, 22, 0, 25, 13);
        cairo_curve_to(cr, 16, 19, -16, 19, -25, 13);
        cairo_close_path(cr);
    };
    // Perch: a twig with a leaf, behind the hill.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -8, -8);
    cairo_line_to(cr, -31, -17);
    strokeColor(cr, Ink, 3.6, 1, true);
    strokeColor(cr, hex(0xA8783E), 2);
    cairo_move_to(cr, -24, -14);
    cairo_curve_to(cr, -28, -22, -22, -26, -19, -24);
    cairo_curve_to(cr, -19, -20, -20, -16, -24, -14);
    fillVertical(cr, -26, -14, hex(0x9BD060), hex(0x4E8A2A), 1, true);
    strokeColor(cr, Ink, 0.9);

    outline();
    fillRadial(cr, -7, -12, 40, lighter(earth, 0.35), darker(earth, 0.3));
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        const double y = -14 + i * 7;
        const double half = 8 + i * 5;
        cairo_move_to(cr, -half, y + 2);
        cairo_curve_to(cr, -half / 2, y + 4.5, half / 2, y + 4.5, half, y + 2);
        strokeColor(cr, darker(earth, 0.35), 1.3, 0.45);
    }
    speckle(cr, earth, 23, 30, -24, -22, 48, 36);
    cairo_restore(cr);
    outline();
    strokeColor(cr, darker(look.dark, 0.25), 1.6);
    // Wings spread from the entrance: the mark of a base whose warriors fly.
    for (int side = -1; side <= 1; side += 2) {
        const double s = side;
        cairo_new_path(cr);
        cairo_move_to(cr, s * 4, 2);
        cairo_curve_to(cr, s * 10, -8, s * 18, -9, s * 21, -6);
        cairo_curve_to(cr, s * 18, -4, s * 19, -2, s * 17, 0);
        cairo_curve_to(cr, s * 15, 0, s * 15, 2, s * 13, 3);
        cairo_curve_to(cr, s * 10, 3, s * 8, 5, s * 4, 5);
        cairo_close_path(cr);
        setColor(cr, Cream, 0.95);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 1);
    }
    ellipse(cr, 0, 6, 5.5, 5.5);
    setColor(cr, hex(0x120A06));
    cairo_fill(cr);
    // A small landing ledge under the summit.
    roundedRect(cr, -7, -19, 14, 3, 1.5);
    setColor(cr, hex(0xB78A52));
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 0.9);
}

// The mine: a hill of rough stones with gold nuggets and a timbered shaft.
void drawMineHill(cairo_t* cr, const OwnerLook& look, Owner owner) {
    const Rgb earth = earthOf(look, owner);
    const Rgb stone = mix(hex(0x8E8678), earth, 0.45);
    auto outline = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, -29, 13);
        cairo_line_to(cr, -27, 1);
        cairo_line_to(cr, -19, -9);
        cairo_line_to(cr, -12, -10);
        cairo_line_to(cr, -6, -20);
        cairo_line_to(cr, 4, -21);
        cairo_line_to(cr, 11, -13);
        cairo_line_to(cr, 19, -12);
        cairo_line_to(cr, 27, 0);
        cairo_line_to(cr, 29, 13);
        cairo_curve_to(cr, 18, 19, -18, 19, -29, 13);
        cairo_close_path(cr);
    };
    outline();
    fillRadial(cr, -6, -10, 40, lighter(stone, 0.35), darker(stone, 0.3));
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    // Facets of the stones.
    const double facets[][4] = {{-27, 1, -14, 2}, {-19, -9, -10, -2}, {-6, -20, -2, -8},
                                {4, -21, 3, -9},  {11, -13, 8, -3},   {19, -12, 14, 0},
                                {-14, 2, -8, 12}, {14, 0, 20, 12},    {-2, -8, 3, -9}};
    for (const auto& f : facets) {
        cairo_move_to(cr, f[0], f[1]);
        cairo_line_to(cr, f[2], f[3]);
    }
    strokeColor(cr, darker(stone, 0.45), 1.1, 0.6);
    speckle(cr, stone, 37, 25, -27, -20, 54, 34);
    cairo_restore(cr);
    outline();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, darker(look.dark, 0.25), 1.6);
    // Gold nuggets and crystals.
    struct Nugget {
        double x, y, s;
    };
    const Nugget nuggets[] = {
        {-17, -3, 4.2}, {15, -5, 4.8}, {-3, -13, 3.6}, {21, 5, 3.2}, {-22, 7, 3}};
    for (const Nugget& n : nuggets) {
        cairo_new_path(cr);
        cairo_move_to(cr, n.x, n.y - n.s * 1.3);
        cairo_line_to(cr, n.x + n.s, n.y - n.s * 0.2);
        cairo_line_to(cr, n.x + n.s * 0.6, n.y + n.s);
        cairo_line_to(cr, n.x - n.s * 0.7, n.y + n.s * 0.9);
        cairo_line_to(cr, n.x - n.s, n.y - n.s * 0.3);
        cairo_close_path(cr);
        fillVertical(cr, n.y - n.s, n.y + n.s, hex(0xFFF08A), hex(0xE0A010), 1, true);
        strokeColor(cr, hex(0x6A4506), 0.9);
        cairo_move_to(cr, n.x - n.s * 0.3, n.y - n.s * 0.5);
        cairo_line_to(cr, n.x + n.s * 0.2, n.y - n.s * 0.9);
        strokeColor(cr, {1, 1, 1}, 1, 0.9);
    }
    // The shaft: a dark opening framed with timbers.
    cairo_rectangle(cr, -7, -1, 14, 13);
    setColor(cr, hex(0x120A06));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr, -7.5, 13);
    cairo_line_to(cr, -7.5, -1);
    cairo_move_to(cr, 7.5, 13);
    cairo_line_to(cr, 7.5, -1);
    cairo_move_to(cr, -10, -2);
    cairo_line_to(cr, 10, -2);
    strokeColor(cr, Ink, 4, 1, true);
    strokeColor(cr, hex(0xB4823E), 2.4);
}

void paintBase(const PaintContext& ctx, Kind kind) {
    cairo_t* cr = ctx.cr;
    const Owner owner = ownerOfFrame(ctx.frame);
    const OwnerLook& look = ownerLook(owner, ctx.palette);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 15, 35, 13, 0.4);
    drawOwnerRing(cr, look);
    switch (kind) {
        case Kind::Ground:
            drawGroundMound(cr, look, owner);
            drawOwnerBanner(cr, look, 7, -19);
            break;
        case Kind::Air:
            drawAirHill(cr, look, owner);
            drawOwnerBanner(cr, look, 7, -21);
            break;
        case Kind::Mine:
            drawMineHill(cr, look, owner);
            drawOwnerBanner(cr, look, 8, -17);
            break;
    }
    drawPlate(cr, look);
    cairo_restore(cr);
}

}  // namespace

void drawPlayerAnthill(cairo_t* cr) {
    const Owner owner = Owner::Us;
    const OwnerLook& look = ownerLook(owner);
    cairo_save(cr);
    softShadow(cr, 0, 15, 35, 13, 0.4);
    drawOwnerRing(cr, look);
    drawGroundMound(cr, look, owner);
    drawOwnerBanner(cr, look, 7, -19);
    cairo_restore(cr);
}

void registerBasePainters() {
    registerPainter("Base1MC", [](const PaintContext& c) { paintBase(c, Kind::Ground); });
    registerPainter("baseAirAllTemp", [](const PaintContext& c) { paintBase(c, Kind::Air); });
    registerPainter("baseMineAllTemp", [](const PaintContext& c) { paintBase(c, Kind::Mine); });
}

}  // namespace kelvorn::paint
