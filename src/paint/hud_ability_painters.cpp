// The HUD's ability buttons: a medallion with the ability's symbol (the catapult, the population
// boom, the bird bomber, reinforcements) that lies in a clockwise shade while it charges and
// gleams once it is ready.
#include <algorithm>
#include <cmath>

#include "paint/hud_painters_internal.h"
#include "paint/painter.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// A new ability needs a colour pair in abilityLook, a symbol in paintAbility's switch and a
// registration at the end.
enum class Ability { Catapult, PopulationBoom, Bird, Reinforcements };
// Frame 1 is empty and frame 101 is full, so one frame stands for one per cent of the charge.
constexpr int AbilityFrames = 101;

// The symbols are drawn round an origin at the middle of the button with y pointing down, in units
// that paintAbility scales to the button's size. Here the arm comes first so that the frame covers
// its foot.
void drawCatapult(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb wood = hex(0xC08A4E), woodDark = hex(0x6A4220);
    // Arm, thrown up to the right, with its cup.
    cairo_move_to(cr, -8, 5);
    cairo_line_to(cr, 10, -13);
    // The final true keeps the path, so the same line is stroked again, narrower, in wood and
    // leaves an ink outline.
    strokeColor(cr, Ink, 5.5, 1, true);
    strokeColor(cr, wood, 3.2);
    // Angles grow clockwise on screen, so this half disc from -18 to 162 degrees bulges downwards.
    // Closing it gives the cup a slightly tilted flat top.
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
    // Beam and supports share one path, which puts all their ink below all their wood; outlined
    // one by one, dark seams would cross the joints.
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
    // The middle egg is last in the list, so its outline lies over its neighbours' where they
    // meet.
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
    // Both bars are in one path, so the ink goes under the whole cross and does not cut the cream
    // at its centre.
    strokeColor(cr, Ink, 4.5, 1, true);
    strokeColor(cr, Cream, 2.4);
}

void drawBird(cairo_t* cr) {
    const Rgb body = hex(0x3A4A8A), light = hex(0x7A90D8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Wings spread wide.
    cairo_new_path(cr);
    // The second wing repeats the first with every x negated; a change to one needs the same
    // change in the other. Both are filled by one gradient, and the body drawn next covers their
    // roots.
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
    // The fuse begins just inside the bomb's edge, about 6.3 from a centre whose radius is 6.5, so
    // no gap shows. The spark is drawn last, over its far end.
    cairo_move_to(cr, 3, 3.5);
    cairo_curve_to(cr, 5, 1, 7, 2, 8, 0);
    strokeColor(cr, hex(0xC8A070), 1.4);
    star(cr, 8.5, -0.5, 3.6, 1.4, 5);
    setColor(cr, hex(0xFFD040));
    cairo_fill(cr);
}

void drawReinforcements(cairo_t* cr) {
    // The saved state limits the shift and the enlargement to the bee, so the plus below is placed
    // in the symbol's own units.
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

// inner is the medallion's colour at its highlight and outer the colour towards its rim; outer
// darkened by half also draws its outline.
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
    // Reached just by a value outside the enumerators; without it such a value would run off the
    // end of the function.
    return {};
}

// Paints from back to front: frame, medallion, symbol, then either the charging shade or the ready
// gleam. Everything is placed from the centre of the bounds, and the smaller side sets the size,
// so a bounds that is not square still gets a square button.
void paintAbility(const PaintContext& ctx, Ability ability) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double half = std::min(c.boundsW, c.boundsH) / 2;
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + c.boundsH / 2;
    // Frames outside the range count as the nearest end: 0 paints an empty button and 150 a
    // charged one.
    const int frame = std::clamp(ctx.frame, 1, AbilityFrames);
    const bool charged = frame >= AbilityFrames;
    // Subtracting 1 on both sides makes the ends exact: frame 1 gives 0, frame 51 gives 50 / 100 =
    // 0.5 and frame 101 gives 1.
    const double filled = static_cast<double>(frame - 1) / (AbilityFrames - 1);
    // The margin of 2 holds the outer half of the 2.4 border and the shadow, which reaches one
    // unit below r.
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
    // The symbols are drawn for r = 33, which a 70 by 70 bounds gives: 70 / 2 - 2. There the scale
    // is 1.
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
    // start is the angle of the clock's hand, with -pi / 2 at the top. Half charged, it is -90 +
    // 180 = 90 degrees, straight down, and the shade covers the left half.
    if (!charged) {
        // The part still charging lies in shade; the shade sweeps away clockwise from the top.
        const double start = -M_PI / 2 + filled * 2 * M_PI;
        cairo_save(cr);
        roundedRect(cr, -r + 1.5, -r + 1.5, 2 * r - 3, 2 * r - 4, 12.5);
        cairo_clip(cr);
        // Starting at the centre turns the arc into a pie slice. Its radius of 1.6 * r reaches
        // past the square's corners, about 1.41 * r away, and the clip trims it back to the
        // button's face.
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
        // The ring grows as the shade shrinks: frame 26 gives a quarter, from the top to the
        // right. It is drawn after the restore, so it lies over the shade and outside its clip.
        strokeColor(cr, hex(0xFFD860), 2.2, 0.9);
    } else {
        // Charged: a bright rim and a gleam.
        cairo_arc(cr, 0, -2, mr + 2.5, 0, 2 * M_PI);
        strokeColor(cr, hex(0xFFE27A), 2.4);
        roundedRect(cr, -r + 4, -r + 3, 2 * r - 8, r * 0.5, 10);
        // The gradient spans exactly the height of the gloss, from -r + 3 to -r / 2 + 3, and ends
        // at alpha 0, so no lower edge shows.
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, -r + 3, 0, -r * 0.5 + 3);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    }
    cairo_restore(cr);
}

}  // namespace

void registerHudAbilityPainters() {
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
