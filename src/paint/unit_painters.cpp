// The warriors on the march, seen from above: an ant facing its heading frame (1 down-right,
// 2 down, ... 8 right, 45 degrees apart, clockwise from down-right). Every ant wears its owner's
// colour, saturated, inside a dark outline round its whole silhouette, so that it stands out from
// any ground: the outline against light grass and sand, the bright body against dark soil and
// shade. Owners differ in colour and in the mark on the abdomen (plain, striped, spotted);
// leaders wear a helmet and carry a shield; flyers have wings. The cycle child `anim` is turned
// to the heading by the unit clip, so it draws behind the ant: a short trail of dust kicked up by
// the feet, or the streaks that beating wings leave in the air.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

enum class Role { Leader, Regular, Flyer };

struct UnitKind {
    std::string_view name;
    Owner owner;
    Role role;
};

constexpr std::array<UnitKind, 9> Units{{
    {"KelvornLeader1", Owner::Us, Role::Leader},
    {"Kelvorn1", Owner::Us, Role::Regular},
    {"KelvornFly1", Owner::Us, Role::Flyer},
    {"KelvornGreenLeader", Owner::Enemy1, Role::Leader},
    {"KelvornGreen", Owner::Enemy1, Role::Regular},
    {"KelvornFlyGreen", Owner::Enemy1, Role::Flyer},
    {"KelvornBlueLeader", Owner::Enemy2, Role::Leader},
    {"KelvornBlue", Owner::Enemy2, Role::Regular},
    {"KelvornFlyBlue", Owner::Enemy2, Role::Flyer},
}};

constexpr int CycleFrames = 8;

// The ink round every warrior: darker than the ground's darkest soil.
constexpr Rgb Outline = hex(0x140A06);
constexpr double OutlineWidth = 1.2;  // in pixels at scale 1
// How large the ants are drawn: all kinds within a fifth of each other (the carriers and the
// thrown ants are drawn to match).
constexpr double RegularScale = 1.2;
constexpr double LeaderScale = 1.3;
constexpr double FlyerScale = 1.15;

// The heading of a frame in radians, clockwise from the right (y points down).
double headingOf(int frame) {
    const int f = ((frame - 1) % 8 + 8) % 8 + 1;
    return (f % 8) * M_PI / 4;
}

void drawLegs(cairo_t* cr, bool tucked) {
    // Hips on the thorax, knees out to the side, feet spread forward and back.
    struct Leg {
        double hipX, kneeX, kneeY, footX, footY;
    };
    const Leg walking[] = {
        {3.2, 5.5, 4.6, 8.0, 7.2}, {1.8, 1.6, 5.6, 1.0, 8.6}, {0.6, -2.6, 4.8, -5.6, 7.6}};
    const Leg folded[] = {
        {3.2, 4.6, 3.4, 6.0, 4.6}, {1.8, 1.2, 3.8, 0.4, 5.2}, {0.6, -1.8, 3.4, -3.8, 4.6}};
    const Leg* legs = tucked ? folded : walking;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            const Leg& l = legs[i];
            cairo_move_to(cr, l.hipX, 0);
            cairo_line_to(cr, l.kneeX, side * l.kneeY);
            cairo_line_to(cr, l.footX, side * l.footY);
        }
    }
    strokeColor(cr, Ink, 1.1);
}

void drawAntennae(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 8.2, side * 1.4);
        cairo_line_to(cr, 10.2, side * 2.6);
        cairo_line_to(cr, 11.4, side * 4.8);
    }
    strokeColor(cr, Ink, 0.95);
}

// The mark on the abdomen that tells the owner without colour.
void drawOwnerMark(cairo_t* cr, const OwnerLook& look, double gx, double grx, double gry) {
    cairo_save(cr);
    ellipse(cr, gx, 0, grx, gry);
    cairo_clip(cr);
    switch (look.ring) {
        case OwnerLook::Ring::Striped:
            for (int i = 0; i < 2; ++i) {
                const double x = gx - 1.4 + i * 3.0;
                cairo_rectangle(cr, x - 0.8, -gry, 1.6, gry * 2);
            }
            setColor(cr, darker(look.dark, 0.35), 0.9);
            cairo_fill(cr);
            break;
        case OwnerLook::Ring::Dotted:
            for (double y : {-1.7, 1.7}) {
                cairo_arc(cr, gx - 1.2, y, 1.05, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
            }
            cairo_arc(cr, gx + 1.8, 0, 1.05, 0, 2 * M_PI);
            setColor(cr, Cream, 0.95);
            cairo_fill(cr);
            break;
        default:
            // Plain: only the shine.
            break;
    }
    cairo_restore(cr);
}

void drawWings(cairo_t* cr, double alpha) {
    for (int side = -1; side <= 1; side += 2) {
        for (int pair = 0; pair < 2; ++pair) {
            cairo_save(cr);
            cairo_translate(cr, 2.0 - pair * 1.2, side * 1.2);
            cairo_rotate(cr, side * (M_PI * (0.62 + pair * 0.16)));
            ellipse(cr, 5.4 - pair * 1.0, 0, 5.6 - pair * 1.3, 1.9 - pair * 0.3);
            cairo_restore(cr);
            setColor(cr, hex(0xEAF6FF), alpha);
            cairo_fill_preserve(cr);
            strokeColor(cr, hex(0x34506A), 0.7, 0.8);
        }
    }
}

// The owner's colour pushed away from grey, so the body reads as a colour and not as soil.
Rgb saturated(Rgb c) {
    const double grey = (c.r + c.g + c.b) / 3;
    const auto push = [grey](double v) { return std::clamp(grey + (v - grey) * 1.3, 0.0, 1.0); };
    return {push(c.r), push(c.g), push(c.b)};
}

// The ant's body without its wings, drawn in the ant's frame (facing +x).
void drawAnt(cairo_t* cr, const OwnerLook& look, Role role) {
    const bool flyer = role == Role::Flyer;
    const bool leader = role == Role::Leader;
    const Rgb body = saturated(look.main);
    drawLegs(cr, flyer);
    drawAntennae(cr);
    // Abdomen.
    const double gx = -5.4, grx = flyer ? 4.6 : 5.2, gry = flyer ? 3.6 : 4.2;
    ellipse(cr, gx, 0, grx, gry);
    fillRadial(cr, gx + 1, -1.6, grx * 1.6, lighter(body, 0.35), darker(body, 0.25), 1, true);
    strokeColor(cr, Ink, 1);
    drawOwnerMark(cr, look, gx, grx, gry);
    ellipse(cr, gx + 0.8, -1.6, 2.0, 1.0);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    // Waist and thorax.
    cairo_arc(cr, -0.6, 0, 1.3, 0, 2 * M_PI);
    setColor(cr, darker(body, 0.3));
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 0.7);
    ellipse(cr, 2.0, 0, 3.0, 2.2);
    fillRadial(cr, 2.5, -1, 4, lighter(body, 0.3), darker(body, 0.2), 1, true);
    strokeColor(cr, Ink, 0.9);
    // Head.
    ellipse(cr, 6.5, 0, 3.0, 2.9);
    if (leader) {
        // A polished helmet with a crest.
        fillRadial(cr, 6.0, -1.2, 3.8, hex(0xFFF2B0), hex(0xC8961C), 1, true);
        strokeColor(cr, Ink, 1);
        cairo_move_to(cr, 3.8, 0);
        cairo_line_to(cr, 9.2, 0);
        strokeColor(cr, hex(0x8A2A10), 1.2);
    } else {
        fillRadial(cr, 7, -1, 4, lighter(body, 0.25), darker(body, 0.3), 1, true);
        strokeColor(cr, Ink, 0.9);
        // Eyes.
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, 7.6, side * 1.5, 0.7, 0, 2 * M_PI);
            setColor(cr, Ink);
            cairo_fill(cr);
        }
    }
    // Mandibles.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 9.1, side * 1.3);
        cairo_line_to(cr, 10.3, side * 0.5);
    }
    strokeColor(cr, Ink, 1);
    if (leader) {
        // The shield on its back, over the thorax.
        cairo_arc(cr, 1.6, 0, 2.9, 0, 2 * M_PI);
        fillRadial(cr, 1.0, -1, 3.5, Cream, hex(0xC9B99A), 1, true);
        strokeColor(cr, Ink, 0.9);
        cairo_arc(cr, 1.6, 0, 1.8, 0, 2 * M_PI);
        strokeColor(cr, look.main, 1);
        cairo_arc(cr, 1.6, 0, 0.8, 0, 2 * M_PI);
        setColor(cr, hex(0xC8961C));
        cairo_fill(cr);
    }
}

// Paints what `draw` draws with a dark outline round its whole silhouette: the drawing's shape
// stamped in the outline colour all round, then the drawing over it.
template <class Draw>
void outlined(cairo_t* cr, double width, Draw draw) {
    cairo_push_group(cr);
    draw();
    cairo_pattern_t* shape = cairo_pop_group(cr);
    setColor(cr, Outline);
    constexpr int Stamps = 12;
    for (int i = 0; i < Stamps; ++i) {
        const double a = i * 2 * M_PI / Stamps;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * width, std::sin(a) * width);
        cairo_mask(cr, shape);
        cairo_restore(cr);
    }
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
}

void paintUnit(const PaintContext& ctx, const UnitKind& kind) {
    cairo_t* cr = ctx.cr;
    const OwnerLook& look = ownerLook(kind.owner, ctx.palette);
    const bool flyer = kind.role == Role::Flyer;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // Shadow on the ground: flyers cast theirs further off, being in the air.
    if (flyer) {
        softShadow(cr, 3, 7, 8.5, 6, 0.3);
    } else {
        softShadow(cr, 1, 2.2, 12.5, 10, 0.32);
    }
    cairo_rotate(cr, headingOf(ctx.frame));
    const double scale = kind.role == Role::Leader ? LeaderScale
                         : flyer                   ? FlyerScale
                                                   : RegularScale;
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -0.6, 0);
    outlined(cr, OutlineWidth / scale, [&] { drawAnt(cr, look, kind.role); });
    if (flyer) drawWings(cr, 0.55);
    cairo_restore(cr);
}

// The cycle of a walker, turned to its heading (+x ahead): a short trail of dust behind it,
// puffs that the feet kick up and that drift back and fade, two by two in step.
void paintWalkCycle(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const int f = ((ctx.frame - 1) % CycleFrames + CycleFrames) % CycleFrames;
    const double phase = static_cast<double>(f) / CycleFrames;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    constexpr int Puffs = 4;
    for (int i = 0; i < Puffs; ++i) {
        // Each puff's age: it is born at the tail and drifts back as it grows and fades.
        const double age = std::fmod(phase + static_cast<double>(i) / Puffs, 1.0);
        const double x = -15 - age * 16;
        const double side = (i % 2 == 0 ? 1 : -1) * (1.5 + age * 2.5);
        const double r = 2.4 + age * 3;
        cairo_arc(cr, x, side, r, 0, 2 * M_PI);
        fillRadial(cr, x - r * 0.3, side - r * 0.3, r * 1.3, hex(0xFFF6E2), hex(0xD8C8A4),
                   0.8 * (1 - age));
    }
    cairo_restore(cr);
}

// The cycle of a flyer, turned to its heading: the streaks its wings leave behind, and the
// shimmer of wings beating faster than the eye.
void paintFlightCycle(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const int f = ((ctx.frame - 1) % CycleFrames + CycleFrames) % CycleFrames;
    const double beat = 0.5 + 0.5 * std::cos(f * M_PI / 2);  // four beats a cycle
    const double phase = static_cast<double>(f) / CycleFrames;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        const double y = side * 7.5;
        const double start = -8 - 3 * phase;
        cairo_move_to(cr, start, y);
        cairo_line_to(cr, start - 12, y + side * 1.5);
        strokeColor(cr, {1, 1, 1}, 1.6, 0.65);
        cairo_move_to(cr, start - 15, y + side * 1.8);
        cairo_line_to(cr, start - 19, y + side * 2.2);
        strokeColor(cr, {1, 1, 1}, 1.2, 0.4);
    }
    const double r = 11 + 2 * beat;
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * 0.45, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.9, 0.96, 1, 0.12 + 0.14 * beat);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.96, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace

void registerUnitPainters() {
    for (const UnitKind& kind : Units) {
        registerPainter(std::string(kind.name),
                        [&kind](const PaintContext& c) { paintUnit(c, kind); });
        const std::string anim = std::string(kind.name) + ".anim";
        if (kind.role == Role::Flyer) {
            registerPainter(anim, paintFlightCycle);
        } else {
            registerPainter(anim, paintWalkCycle);
        }
    }
}

}  // namespace kelvorn::paint
