/*
 * Draws an owner's two marks from an OwnerLook: the ring on the ground and the banner on the hill.
 * Each function switches on the look's own shape field and takes only the colours from the rest,
 * so the shape stays the same under another palette. Outlines come from stroking wide in ink first
 * and then painting the colour over the middle. The ring's dashes are fractions of its computed
 * length, so changing the radii in the header keeps the pattern closed.
 */
#include "paint/owner_marks.h"

#include <cmath>

namespace kelvorn::paint {

namespace {

// The ring's length (Ramanujan's close approximation of an ellipse's perimeter), so that its
// pattern closes evenly all the way round.
double ringLength() {
    // For radii 32 and 13 this gives about 147.7, which makes a stripe's period 24.6 and the
    // beads' spacing 18.5.
    const double a = RingRadiusX, b = RingRadiusY;
    return M_PI * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

constexpr int Stripes = 6;  // about 17 px of stripe and 7 px of gap each
constexpr int Beads = 8;    // about 18 px apart
constexpr double BeadSize = 9;

// The flags' sizes: the round flag's diameter, the pennant's length and width, the square's side.
constexpr double RoundFlag = 18;
constexpr double PennantLength = 23, PennantWidth = 19;
constexpr double SquareFlag = 18;

}  // namespace

void drawOwnerRing(cairo_t* cr, const OwnerLook& look) {
    constexpr double cx = 0, cy = RingCentreY, rx = RingRadiusX, ry = RingRadiusY;
    cairo_save(cr);
    // Butt ends keep the stripes at their dash length; round ends would add 2.5 at each end and
    // shrink the gaps from 7.4 to 2.4.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    switch (look.ring) {
        case OwnerLook::Ring::None:
            ellipse(cr, cx, cy, rx - 2, ry - 1);
            // No dashes means a solid line, whatever dash the caller had set.
            cairo_set_dash(cr, nullptr, 0, 0);
            strokeColor(cr, Ink, 1.2, 0.18);
            break;
        case OwnerLook::Ring::Solid:
            ellipse(cr, cx, cy, rx, ry);
            // The path is kept for the coloured stroke. Ink 6.5 wide under colour 4.2 wide leaves
            // a rim of 1.15 on each side.
            strokeColor(cr, Ink, 6.5, 0.55, true);
            strokeColor(cr, look.main, 4.2);
            ellipse(cr, cx, cy, rx, ry);
            strokeColor(cr, look.light, 1, 0.7);
            break;
        case OwnerLook::Ring::Striped: {
            ellipse(cr, cx, cy, rx, ry);
            strokeColor(cr, Ink, 7, 0.55, true);
            // The dark ring runs all the way round, so it is what shows in the gaps between the
            // bright stripes drawn next.
            strokeColor(cr, look.dark, 5);
            const double period = ringLength() / Stripes;
            const double dash[] = {period * 0.7, period * 0.3};
            cairo_set_dash(cr, dash, 2, 0);
            ellipse(cr, cx, cy, rx, ry);
            strokeColor(cr, look.main, 5);
            break;
        }
        case OwnerLook::Ring::Dotted: {
            ellipse(cr, cx, cy, rx, ry);
            strokeColor(cr, Ink, 2, 0.35);
            // A dash of length zero with round caps becomes a dot as wide as the line, which is
            // how the beads are made. With butt caps nothing would show.
            const double dash[] = {0, ringLength() / Beads};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            ellipse(cr, cx, cy, rx, ry);
            strokeColor(cr, Ink, BeadSize + 2, 0.6, true);
            strokeColor(cr, look.main, BeadSize);
            break;
        }
    }
    cairo_restore(cr);
}

void drawOwnerBanner(cairo_t* cr, const OwnerLook& look, double x, double baseY) {
    constexpr double top = BannerTop + 2;  // the knob reaches the art's top
    if (look.banner == OwnerLook::Banner::None) {
        // Nobody's hill: a tuft of weeds where a banner would stand.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The three blades use i as their lean: 0 stands straight and 8 high, while -1 and 1 bend
        // outwards and reach 6.5.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, x + i * 1.5, baseY + 1);
            cairo_curve_to(cr, x + i * 2, baseY - 4, x + i * 4.5, baseY - 6, x + i * 5.5,
                           baseY - 8 + std::abs(i) * 1.5);
        }
        strokeColor(cr, hex(0x56702E), 1.6);
        return;
    }
    // Pole.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, top + 1);
    strokeColor(cr, Ink, 3, 1, true);
    strokeColor(cr, hex(0x9A6A3A), 1.4);
    // Flag.
    const double fx = x + 1;
    double height = 0;
    cairo_new_path(cr);
    switch (look.banner) {
        case OwnerLook::Banner::Round:
            cairo_arc(cr, fx + RoundFlag / 2, top + RoundFlag / 2, RoundFlag / 2, 0, 2 * M_PI);
            // The height sets where the gradient ends, so each flag runs through the full range
            // from light to main colour.
            height = RoundFlag;
            break;
        case OwnerLook::Banner::Triangle:
            cairo_move_to(cr, fx, top);
            cairo_line_to(cr, fx + PennantLength, top + PennantWidth / 2);
            cairo_line_to(cr, fx, top + PennantWidth);
            cairo_close_path(cr);
            height = PennantWidth;
            break;
        case OwnerLook::Banner::Square:
            cairo_rectangle(cr, fx, top, SquareFlag, SquareFlag);
            height = SquareFlag;
            break;
        case OwnerLook::Banner::None:
            break;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking before the fill lets the cloth cover the inner half of the line, leaving 1.3 of ink
    // outside.
    strokeColor(cr, Ink, 2.6, 1, true);
    fillVertical(cr, top, top + height, look.light, look.main, 1, true);
    // The fill kept the flag's path; unless it is dropped, the emblem's fill would paint the whole
    // flag cream.
    cairo_new_path(cr);
    // A light emblem on the cloth.
    switch (look.banner) {
        case OwnerLook::Banner::Round:
            cairo_arc(cr, fx + RoundFlag / 2, top + RoundFlag / 2, 3, 0, 2 * M_PI);
            break;
        case OwnerLook::Banner::Triangle:
            // The emblem sits near the pole, where the pennant is still about 14 high.
            cairo_arc(cr, fx + 6, top + PennantWidth / 2, 2.5, 0, 2 * M_PI);
            break;
        case OwnerLook::Banner::Square:
            cairo_rectangle(cr, fx + 5.5, top + 5.5, 6, 6);
            break;
        case OwnerLook::Banner::None:
            break;
    }
    setColor(cr, Cream, 0.9);
    cairo_fill(cr);
    // Gold knob.
    cairo_arc(cr, x, top, 1.9, 0, 2 * M_PI);
    setColor(cr, Gold);
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 0.8);
}

}  // namespace kelvorn::paint
