/*
 * Turns a level's index and plan into painted ground. groundLook picks a palette through placeOf
 * and tints it for the level, groundTexture renders that palette into an image with noise,
 * setGroundSource makes the image the cairo source in stage units, and scatterProps strews props
 * on top. The same look should reach both groundTexture and scatterProps, since both branch on its
 * place. Noise and props take their randomness from plan.seed at different offsets, which ties
 * them to the level without making one layer repeat another.
 */
#include "paint/ground_places.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "levels/decorations.h"

namespace kelvorn::paint {

// The tests run from the highest threshold down, so each needs just a lower bound: 16 fails the
// first and passes the second. An index below 0 falls through to the meadow. With the tests
// swapped, level 17 and later would come out as autumn wood.
Place placeOf(int levelIndex) {
    if (levelIndex >= 17) return Place::DrySand;
    if (levelIndex >= 9) return Place::AutumnWood;
    return Place::Meadow;
}

GroundLook groundLook(int levelIndex) {
    GroundLook g{};
    switch (placeOf(levelIndex)) {
        case Place::Meadow:
            g = {Place::Meadow, hex(0x92BE5C), hex(0x629842), hex(0xBCBA6A),
                 hex(0xCCA26A), hex(0x6E4E2C), 0.16};
            break;
        case Place::AutumnWood:
            // Leaf litter over dark soil; the trails are trodden pale earth.
            g = {Place::AutumnWood, hex(0xC08A44), hex(0x8A6232), hex(0xD69A3C),
                 hex(0xDCC08E),     hex(0x5E4024), 0.22};
            break;
        case Place::DrySand:
            // Sun-bleached sand; the trails are packed red earth.
            g = {Place::DrySand, hex(0xE8CE94), hex(0xCFA868), hex(0xF2E0B4),
                 hex(0xB8784A),  hex(0x6A3E20), 0.07};
            break;
    }
    // Each level a shade of its own, lighter or darker by a few per cent.
    const double shift = ((levelIndex * 5) % 7 - 3) * 0.012;
    // From index 0 up, the shift takes one of seven steps between -0.036 and 0.036. Level 0 gives
    // (0 - 3) * 0.012 = -0.036, darker; level 1 gives (5 - 3) * 0.012 = 0.024, lighter; level 2
    // gives 10 % 7 = 3 and no shift. As 5 and 7 share no factor, seven levels in a row get seven
    // different shades.
    const auto shade = [shift](Rgb c) { return shift > 0 ? lighter(c, shift) : darker(c, -shift); };
    // Only the ground colours are shaded; dirt and dirtEdge keep the place's own values.
    g.grassLight = shade(g.grassLight);
    g.grassDark = shade(g.grassDark);
    g.dry = shade(g.dry);
    return g;
}

// Works pixel by pixel: broad light and dark patches, then dry spots mixed in, then a brightness
// factor for the fine texture. Noise is sampled in stage units, not pixels, so the pattern stays
// where it is when the scale changes.
cairo_surface_t* groundTexture(const Plan& plan, const GroundLook& look, double scale) {
    // Rounding up covers a last partial pixel, so 100.2 becomes 101. The minimum of 1 keeps a tiny
    // scale from asking for an image without width or height.
    const int w = std::max(1, static_cast<int>(std::ceil(StageW * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(StageH * scale)));
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // cairo requires a flush before its pixels are written directly and the mark_dirty below
    // afterwards; otherwise it may go on using a stale copy.
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    const std::uint32_t seed = plan.seed;
    const bool sand = look.place == Place::DrySand;
    for (int py = 0; py < h; ++py) {
        // The stride counts bytes and may be larger than 4 * w, so it is added to the byte pointer
        // before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        // The added half samples the pixel's centre: at scale 2, pixel 0 reads stage position
        // 0.25.
        const double y = (py + 0.5) / scale;
        for (int px = 0; px < w; ++px) {
            const double x = (px + 0.5) / scale;
            const double n1 = fractalNoise(x / 170, y / 170, seed, 3);
            Rgb c = mix(look.grassDark, look.grassLight, smoothstep(0.28, 0.72, n1));
            // The offset of 17 and the other seed keep dry spots from following the patches above.
            // They start at noise 0.6 and mix in at most 55 per cent of the dry colour, so the
            // ground still shows through.
            const double n2 = fractalNoise(x / 60 + 17, y / 60, seed + 5, 3);
            c = mix(c, look.dry, 0.55 * smoothstep(0.6, 0.78, n2));
            // Grass shows blades; sand shows ripples the wind drew across it.
            const double blades =
                sand ? std::sin(x / 7 + 3 * valueNoise(x / 40, y / 40, seed + 9) + y / 23) * 0.5
                     : valueNoise(x / 1.8, y / 5.5, seed + 9) - 0.5;
            // The grass noise above is stretched, 1.8 units across by 5.5 down, which draws it
            // into upright streaks. The sand's sine repeats about every 44 units across (7 * 2
            // pi), its inner noise bends the ripples and y / 23 slants them. This grain is equally
            // fine in both directions.
            const double grain = valueNoise(x / 1.2, y / 1.2, seed + 11) - 0.5;
            // One factor for the three channels changes brightness and leaves the hue alone. On
            // sand the ripples add at most 0.5 * 0.07 = 0.035 either way.
            const double k = 1 + blades * look.blades + grain * 0.08;
            // Without the clamp a brightened channel could pass 255 and spill into its neighbour's
            // bits. Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
            const auto ch = [k](double v) {
                return static_cast<std::uint32_t>(std::clamp(v * k, 0.0, 1.0) * 255 + 0.5);
            };
            row[px] = (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(img);
    return img;
}

// A pattern matrix maps user space to the image, the reverse of a drawing transform, so it
// multiplies by the scale: at scale 2, stage x 10 reads pixel 20.
void setGroundSource(cairo_t* cr, cairo_surface_t* img, double scale) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(img);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, scale, scale);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so this drops just the local one.
    cairo_pattern_destroy(p);
}

namespace {

// --- props shared by the places ----------------------------------------------------------------

void drawTuft(cairo_t* cr, Rng& rng, Point p, Rgb colour, double alpha) {
    // The blades fan out from feet one unit apart. With three of them the leans are -0.45, 0 and
    // 0.45 before the jitter. They form a single path stroked once, so crossings do not darken
    // where alpha is below 1.
    const double size = rng.range(3.5, 7);
    const int blades = 3 + rng.below(3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < blades; ++i) {
        const double lean = (i - (blades - 1) / 2.0) * 0.45 + rng.range(-0.2, 0.2);
        cairo_move_to(cr, p.x + i - blades / 2.0, p.y);
        cairo_curve_to(cr, p.x + lean * size * 0.3, p.y - size * 0.5, p.x + lean * size * 0.8,
                       p.y - size * 0.8, p.x + lean * size, p.y - size);
    }
    strokeColor(cr, colour, 1.4, alpha);
}

// The shadow is the same ellipse shifted down and right, and the highlight sits up and left to
// match that light.
void drawPebble(cairo_t* cr, Rng& rng, Point p, Rgb light, Rgb dark, double size = 1) {
    const double rx = rng.range(1.6, 3.4) * size, ry = rx * rng.range(0.6, 0.85);
    ellipse(cr, p.x + 0.6 * size, p.y + 0.8 * size, rx, ry);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    ellipse(cr, p.x, p.y, rx, ry);
    fillRadial(cr, p.x - rx * 0.4, p.y - ry * 0.5, rx * 1.6, light, dark);
}

// --- the meadow
// ------------------------------------------------------------------------------------

void drawFlower(cairo_t* cr, Rng& rng, Point p) {
    static const Rgb petals[] = {hex(0xFFFFFF), hex(0xFFE860), hex(0xF4A8D0), hex(0xC8B0F0)};
    const Rgb col = petals[rng.below(4)];
    const double r = rng.range(1.4, 2.1);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        cairo_arc(cr, p.x + std::cos(a) * r, p.y + std::sin(a) * r, r * 0.75, 0, 2 * M_PI);
        // Starts a fresh subpath, since cairo_arc would otherwise draw a line from the end of one
        // petal to the next.
        cairo_new_sub_path(cr);
    }
    setColor(cr, col, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, p.x, p.y, r * 0.55, 0, 2 * M_PI);
    setColor(cr, hex(0xE8A020));
    cairo_fill(cr);
}

// The lobes are filled one at a time, each with its own highlight, so their edges stay visible;
// the lighter centre then covers the gap between them, and the berries go on last.
void drawBush(cairo_t* cr, Rng& rng, Point p, Rgb leaf, Rgb berry) {
    softShadow(cr, p.x + 3, p.y + 6, 18, 9, 0.35);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + rng.range(-0.3, 0.3);
        const double bx = p.x + std::cos(a) * 7, by = p.y + std::sin(a) * 5;
        cairo_arc(cr, bx, by, rng.range(7, 9.5), 0, 2 * M_PI);
        fillRadial(cr, bx - 3, by - 4, 11, lighter(leaf, 0.3), darker(leaf, 0.3));
    }
    cairo_arc(cr, p.x - 1, p.y - 2, 7, 0, 2 * M_PI);
    fillRadial(cr, p.x - 4, p.y - 5, 9, lighter(leaf, 0.4), leaf);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, p.x + rng.range(-8, 8), p.y + rng.range(-6, 5), 1.4, 0, 2 * M_PI);
        setColor(cr, berry);
        cairo_fill(cr);
    }
}

// --- the autumn wood
// ---------------------------------------------------------------------------------

void drawLeaf(cairo_t* cr, Rng& rng, Point p) {
    static const Rgb colours[] = {hex(0xD8502A), hex(0xE8A030), hex(0xB8641E), hex(0xF0C848),
                                  hex(0x9A3A1E)};
    const double size = rng.range(2.6, 4.4);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rng.range(0, 2 * M_PI));
    cairo_move_to(cr, -size, 0);
    cairo_curve_to(cr, -size * 0.3, -size * 0.7, size * 0.5, -size * 0.6, size, 0);
    cairo_curve_to(cr, size * 0.5, size * 0.6, -size * 0.3, size * 0.7, -size, 0);
    // The path survives the restore because cairo does not keep it in the saved state. The leaf
    // therefore stays turned while the fill runs in the caller's coordinates.
    cairo_restore(cr);
    setColor(cr, colours[rng.below(5)], 0.9);
    cairo_fill(cr);
}

void drawMushroom(cairo_t* cr, Rng& rng, Point p) {
    const double s = rng.range(0.8, 1.2);
    softShadow(cr, p.x + 1.5, p.y + 2, 6 * s, 2.5 * s, 0.35);
    cairo_rectangle(cr, p.x - 1.3 * s, p.y - 4 * s, 2.6 * s, 5 * s);
    setColor(cr, hex(0xF4ECD8));
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0x5A4632), 0.7);
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, and
    // closing the path gives the cap its flat underside.
    cairo_arc(cr, p.x, p.y - 4 * s, 5 * s, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillRadial(cr, p.x - 1.5 * s, p.y - 7 * s, 6 * s, hex(0xF05A3A), hex(0xA81E12), 1, true);
    strokeColor(cr, hex(0x4A120A), 0.8);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, p.x - 2.4 * s + i * 2.4 * s, p.y - 5.6 * s - (i == 1 ? 1.2 * s : 0), 0.8 * s,
                  0, 2 * M_PI);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

// Built from the bottom up: the side, an ellipse that rounds its foot at p.y + 5, then the cut
// face at p.y - 2, which hides the side's straight top edge.
void drawStump(cairo_t* cr, Rng& rng, Point p) {
    const double r = rng.range(8, 11);
    softShadow(cr, p.x + 3, p.y + 5, r * 1.5, r * 0.7, 0.4);
    cairo_rectangle(cr, p.x - r, p.y - 2, 2 * r, 7);
    fillVertical(cr, p.y - 2, p.y + 5, hex(0x7A5230), hex(0x4A2E16));
    ellipse(cr, p.x, p.y + 5, r, r * 0.4);
    setColor(cr, hex(0x4A2E16));
    cairo_fill(cr);
    ellipse(cr, p.x, p.y - 2, r, r * 0.45);
    fillRadial(cr, p.x, p.y - 2, r, hex(0xE8C48A), hex(0xB88A52), 1, true);
    strokeColor(cr, hex(0x4A2E16), 1.2);
    for (double k : {0.35, 0.65}) {
        ellipse(cr, p.x, p.y - 2, r * k, r * 0.45 * k);
        strokeColor(cr, hex(0x9A6A38), 0.8, 0.8);
    }
}

void drawTwig(cairo_t* cr, Rng& rng, Point p) {
    // Half a turn of angles is enough, because a line turned by pi is the same line.
    const double a = rng.range(0, M_PI), len = rng.range(8, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, p.x - std::cos(a) * len / 2, p.y - std::sin(a) * len / 2);
    cairo_line_to(cr, p.x + std::cos(a) * len / 2, p.y + std::sin(a) * len / 2);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, p.x + std::cos(a + 0.7) * len * 0.35, p.y + std::sin(a + 0.7) * len * 0.35);
    strokeColor(cr, hex(0x4A3018), 1.6, 0.85);
}

// --- the dry sand
// ----------------------------------------------------------------------------------

void drawBoulder(cairo_t* cr, Rng& rng, Point p) {
    const double r = rng.range(7, 12);
    softShadow(cr, p.x + 4, p.y + 5, r * 1.4, r * 0.6, 0.4);
    cairo_new_path(cr);
    const int sides = 7;
    for (int i = 0; i < sides; ++i) {
        // The corners keep equal angles and vary only in distance, so the outline can be uneven
        // without crossing itself.
        const double a = i * 2 * M_PI / sides;
        const double k = rng.range(0.8, 1.05);
        const double x = p.x + std::cos(a) * r * k, y = p.y + std::sin(a) * r * 0.75 * k;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    fillRadial(cr, p.x - r * 0.4, p.y - r * 0.4, r * 1.6, hex(0xD8C0A0), hex(0x8A6A4A), 1, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, hex(0x4A3422), 1.2);
}

void drawCactus(cairo_t* cr, Rng& rng, Point p) {
    const double h = rng.range(14, 20);
    softShadow(cr, p.x + 4, p.y + 2, 9, 3.5, 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double side = rng.next() < 0.5 ? -1 : 1;
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, p.x, p.y - h);
    cairo_move_to(cr, p.x, p.y - h * 0.45);
    cairo_line_to(cr, p.x + side * 5, p.y - h * 0.45);
    cairo_line_to(cr, p.x + side * 5, p.y - h * 0.75);
    cairo_move_to(cr, p.x, p.y - h * 0.6);
    cairo_line_to(cr, p.x - side * 4, p.y - h * 0.6);
    cairo_line_to(cr, p.x - side * 4, p.y - h * 0.8);
    // One path is stroked three times, each narrower than the last: 6.5 under 4.2 leaves a dark
    // rim of 1.15 on both sides. The last stroke does not keep the path, so the flower starts
    // clean.
    strokeColor(cr, hex(0x1E4A1A), 6.5, 1, true);
    strokeColor(cr, hex(0x5C9A3A), 4.2, 1, true);
    strokeColor(cr, hex(0x8CC45A), 1.2, 0.7);
    cairo_arc(cr, p.x, p.y - h - 1, 1.8, 0, 2 * M_PI);
    setColor(cr, hex(0xF06A8A));
    cairo_fill(cr);
}

void drawCrack(cairo_t* cr, Rng& rng, Point p, Rgb colour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double a = rng.range(0, 2 * M_PI);
    Point q = p;
    cairo_move_to(cr, q.x, q.y);
    for (int i = 0; i < 4; ++i) {
        // Each turn is added to the previous heading, so the crack wanders instead of zigzagging
        // about one direction.
        a += rng.range(-0.8, 0.8);
        q = {q.x + std::cos(a) * 5, q.y + std::sin(a) * 5};
        cairo_line_to(cr, q.x, q.y);
    }
    strokeColor(cr, colour, 1, 0.55);
}

}  // namespace

// Placement and drawing share one random stream. Adding or removing a draw in a prop's painter, or
// reordering the scatter calls, moves the props that follow. The order is also the painting order,
// with the large props below the small ones.
void scatterProps(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    Rng rng(plan.seed + 3);
    // Tests the prop's centre, not its extent, so larger props ask for wider margins: a bush wants
    // 42 from a trail and 80 from a base, a meadow pebble 14 and 40. Distance to other props is
    // not tested, so they may overlap.
    auto free = [&plan](Point p, double trail, double base) {
        if (plan.index == decor::FloatingPropsLevelIndex) {
            // Keep the apple's spots clear: it hovers there and casts its shadow.
            for (Point spot : decor::AppleSpots) {
                if (dist(p, spot) < 34) return false;
            }
        }
        return p.x > 4 && p.x < StageW - 4 && p.y > 8 && p.y < StageH - 4 &&
               plan.nearestTrail(p) > trail && plan.nearestBase(p) > base && !plan.isWater(p);
    };
    // The count is of attempts, not props: a point that fails the test is dropped without a retry,
    // so crowded maps get fewer props.
    const auto scatter = [&](int tries, double trail, double base, auto draw) {
        for (int i = 0; i < tries; ++i) {
            // The braces fix the order of the two draws, x before y; function arguments would not.
            const Point p{rng.range(0, StageW), rng.range(0, StageH)};
            if (free(p, trail, base)) draw(p);
        }
    };
    switch (look.place) {
        case Place::Meadow:
            scatter(8, 42, 80, [&](Point p) {
                drawBush(cr, rng, p, darker(look.grassDark, 0.15), hex(0xD83A3A));
            });
            scatter(320, 16, 44,
                    [&](Point p) { drawTuft(cr, rng, p, darker(look.grassDark, 0.3), 0.75); });
            scatter(60, 16, 44, [&](Point p) { drawFlower(cr, rng, p); });
            scatter(36, 14, 40,
                    [&](Point p) { drawPebble(cr, rng, p, hex(0xD8D2C4), hex(0x8A8478)); });
            break;
        case Place::AutumnWood:
            scatter(6, 42, 80, [&](Point p) { drawStump(cr, rng, p); });
            scatter(7, 40, 78,
                    [&](Point p) { drawBush(cr, rng, p, hex(0xC0601E), hex(0x7A1A12)); });
            scatter(420, 15, 42, [&](Point p) { drawLeaf(cr, rng, p); });
            scatter(30, 18, 48, [&](Point p) { drawMushroom(cr, rng, p); });
            scatter(40, 16, 44, [&](Point p) { drawTwig(cr, rng, p); });
            scatter(120, 16, 44, [&](Point p) { drawTuft(cr, rng, p, hex(0x6A5A24), 0.6); });
            break;
        case Place::DrySand:
            scatter(9, 40, 78, [&](Point p) { drawBoulder(cr, rng, p); });
            scatter(7, 40, 78, [&](Point p) { drawCactus(cr, rng, p); });
            scatter(90, 16, 44,
                    [&](Point p) { drawCrack(cr, rng, p, darker(look.grassDark, 0.35)); });
            scatter(110, 16, 44, [&](Point p) { drawTuft(cr, rng, p, hex(0x9A8040), 0.7); });
            scatter(60, 14, 40,
                    [&](Point p) { drawPebble(cr, rng, p, hex(0xF0E2C8), hex(0xA88A62)); });
            break;
    }
}

}  // namespace kelvorn::paint
