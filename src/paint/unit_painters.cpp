// The warriors on the march, seen from above: an ant facing its heading frame (1 down-right,
// 2 down, ... 8 right, 45 degrees apart, clockwise from down-right). Owners differ in colour and
// in the mark on the abdomen (plain, striped, spotted); leaders wear a helmet and carry a shield;
// flyers have wings. The cycle child `anim` cannot know the heading, so it adds only what looks
// the same in every direction: puffs of dust at the feet, or the blur of beating wings.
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
    strokeColor(cr, Ink, 1.25);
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

void drawAnt(cairo_t* cr, const OwnerLook& look, Role role) {
    const bool flyer = role == Role::Flyer;
    const bool leader = role == Role::Leader;
    const Rgb body = look.main;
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
    if (flyer) drawWings(cr, 0.5);
}

void paintUnit(const PaintContext& ctx, const UnitKind& kind) {
    cairo_t* cr = ctx.cr;
    const OwnerLook& look = ownerLook(kind.owner, ctx.palette);
    const bool flyer = kind.role == Role::Flyer;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    // Shadow on the ground: flyers cast theirs further off, being in the air.
    if (flyer) {
        softShadow(cr, 2.5, 5, 6.5, 4.5, 0.28);
    } else {
        softShadow(cr, 0.8, 1.8, 9.5, 7.5, 0.3);
    }
    cairo_rotate(cr, headingOf(ctx.frame));
    const double scale = kind.role == Role::Leader ? 1.04 : 0.92;
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -0.6, 0);
    drawAnt(cr, look, kind.role);
    cairo_restore(cr);
}

// The cycle: puffs of dust kicked up by the feet, two by two in step (the same from every side).
void paintWalkCycle(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const int f = ((ctx.frame - 1) % CycleFrames + CycleFrames) % CycleFrames;
    const double phase = (f % 4) / 4.0;  // each puff grows and fades over four frames
    const bool diagonalA = f < 4;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    for (int i = 0; i < 2; ++i) {
        const double a = (diagonalA ? M_PI / 4 : -M_PI / 4) + i * M_PI;
        const double r = 8.5 + phase * 1.5;
        const double x = std::cos(a) * r, y = std::sin(a) * r;
        cairo_arc(cr, x, y, 1.0 + phase * 1.6, 0, 2 * M_PI);
        setColor(cr, hex(0xE8D8B8), 0.35 * (1 - 0.75 * phase));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The cycle of a flyer: the shimmer of wings beating faster than the eye.
void paintFlightCycle(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const int f = ((ctx.frame - 1) % CycleFrames + CycleFrames) % CycleFrames;
    const double beat = 0.5 + 0.5 * std::cos(f * M_PI / 2);  // four beats a cycle
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const double r = 8.5 + 1.5 * beat;
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * 0.45, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.9, 0.96, 1, 0.10 + 0.12 * beat);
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
