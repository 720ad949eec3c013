// The shell's pictures: the preloader and its walking ant and bar, the developer's splash and
// logo, the cover with the publisher's logo and the credits, the erase question, the mute
// button, the level select with its level buttons, and the final screen with its fireworks (the
// upgrade shop's are in shop_painters.cpp). They follow the battle's look: raised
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
#include "paint/shell_scenery.h"

namespace kelvorn::paint {

namespace {

using namespace menu;
using namespace scenery;

// --- preloader ----------------------------------------------------------------------------------

void paintPreloaderBack(const PaintContext& ctx) {
    // Painted from back to front: the sun's disc reaches down to y 346, so it has to come before
    // the hills and the meadow for them to cover its foot.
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
    // One walking cycle lasts eight frames: frame 1 gives 0, frame 5 gives 0.5 and frame 9 starts
    // again at 0. Frames count from 1, hence the subtraction.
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
    // Frames outside 1 to 100 are held at the nearer end, and the label below clamps the same way
    // so that the bar and its number agree.
    const double pct = std::clamp(ctx.frame, 1, 100) / 100.0;
    const double x = c.boundsX + 2, y = c.boundsY + 8, w = c.boundsW - 4, h = c.boundsH - 16;
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x1A0E06), 0.8);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xC8961C), 2);
    // The fill is never shorter than h, which leaves room for its round ends. With w 300 and h 20,
    // frames 1 to 6 all show 20, frame 7 shows 20.58 and frame 100 shows 294, leaving a margin of
    // 3 at each end.
    const double fw = std::max(h, (w - 6) * pct);
    roundedRect(cr, x + 3, y + 3, fw, h - 6, (h - 6) / 2);
    fillVertical(cr, y + 3, y + h - 3, hex(0xFFC860), hex(0xE0641A));
    // Marching stripes on the fill.
    cairo_save(cr);
    // The gradient fill used up the path, so the same shape is built again, this time as the clip
    // for the stripes.
    roundedRect(cr, x + 3, y + 3, fw, h - 6, (h - 6) / 2);
    cairo_clip(cr);
    // Each stripe leans right by h over the bar's height, so the row starts h before the bar and
    // runs past the fill's end. Otherwise the corners would stay bare; the clip trims what sticks
    // out.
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
    // The inner circle sits 10 higher than the outer one, which puts the brightest part of the
    // paper slightly above the middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(400, 290, 40, 400, 300, 520);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.95, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.70, 0.56);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this gives up only the one returned by
    // the create call. Leaving it out would leak a pattern at every repaint.
    cairo_pattern_destroy(p);
    // A fixed seed puts the specks in the same places at every repaint, so the paper does not
    // flicker. They are faint enough to build up only where they overlap: two layers cover about
    // 0.15.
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
    // From here on the coordinates are design units around the origin, roughly -170 to 170 across
    // and -70 to 70 down, whatever the size of the clip.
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
    // The feather is drawn lying along the x axis and then turned about 70 degrees anticlockwise
    // round its nib. Its tip at (104, -10) lands near (-126, -57), still within the design's
    // height.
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
        // The barbs are longest in the middle of the feather: the factor runs 1, 2, 3, 4, 3, 2, 1,
        // so the fourth one ends at -19 and the outer two at -14.5.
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
    // Half the advance is taken off to centre the name on x 36, to the right of the feather. The
    // font must be chosen before measuring, or the width would belong to another face.
    cairo_move_to(cr, 36 - ext.x_advance / 2, 20);
    cairo_text_path(cr, "QUILLON");
    setColor(cr, hex(0xF4ECD8), 0.9);
    cairo_set_line_width(cr, 4);
    // The pale edge goes first and keeps the path for the ink fill. The fill then covers the inner
    // half of the stroke, so 2 of its 4 units show around the letters.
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
    // The gradient runs out to 60 but the disc ends at 40, so the rim stops short of the full
    // outer colour.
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
    // The column steps 34 right and 4 down per ant. Different phases keep the legs from moving in
    // unison, and only the second ant gets the last flag.
    for (int i = 0; i < 4; ++i) sideAnt(cr, 200 + i * 34, 492 + i * 4, 1.1, us, i * 0.27, i == 1);
    cairo_save(cr);
    // Mirrors the guard so that it faces the column: with this shift and the flip, x becomes 1226
    // - x, and the ant drawn at 620 stands at 606. The shift has to come before the flip.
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
    // The plate stops 2 short of the design's edges, so the outer half of its border, 1.1 wide, is
    // not cut off by the clip.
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
    // Text and rule are centred on x 0 while the panel follows the bounds, so the bounds must lie
    // evenly about x 0 for the two to line up.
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
    // Pairs are 48 apart, with the name 21 below its part. Four pairs put the last name at 255
    // below the panel's top; a fifth would put it at 303, so the panel's height and the closing
    // line at its foot limit the list.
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
    // The sign is built around (wx, wy), so moving that point moves the triangle, bar and dot
    // together. The filled path is kept so the outline follows exactly the same edges.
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
    // The bar's round cap ends at wy + 4.3 and the dot begins at wy + 6.5, which keeps the two
    // parts of the exclamation mark apart.
    cairo_arc(cr, wx, wy + 8, 1.5, 0, 2 * M_PI);
    setColor(cr, Ink);
    cairo_fill(cr);
    // Shifted 14 right of the centre to make room for the sign; the two lines below it have the
    // full width and stay centred.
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
    // The speaker is designed for a button of 44 units, and the shorter side sets the scale so
    // that it fits a box that is not square. A box of 60 by 33 gives 0.75.
    const double s = std::min(c.boundsW, c.boundsH) / 44;
    // The drawing reaches from -10 on the left to about 15 on the right, so it is moved 3 units
    // left to look centred. The offsets are multiplied by s because the scaling comes after this
    // shift.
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
    // The dark edge is stroked before the fill, which then hides its inner half and leaves a rim
    // of 1.5 units.
    strokeColor(cr, Ink, 3, 0.6, true);
    setColor(cr, muted ? hex(0xB8B0A4) : Cream);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (muted) {
        cairo_move_to(cr, 6, -6);
        cairo_line_to(cr, 15, 5);
        cairo_move_to(cr, 15, -6);
        cairo_line_to(cr, 6, 5);
        // Both bars of the cross are in one path, so the dark rim lies under the pair and does not
        // cut across the coloured stroke where they meet.
        strokeColor(cr, Ink, 5, 0.6, true);
        strokeColor(cr, hex(0xF05A3A), 3);
    } else {
        for (double r : {6.0, 11.0}) {
            // Starts each wave on its own. Without it cairo would draw a straight line from the
            // end of the first arc to the start of the second.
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
    // The star and its caption share one centre inside the round left end, which leaves the rest
    // of the badge free for the number. With h 40 that centre is 22 from the left edge.
    goldStar(cr, x + h / 2 + 2, y + h / 2 - 3, h * 0.3);
    TextLook caption = look(8.5, hex(0xF2D9A8), Ink, 0, true);
    caption.spacing = 0.8;
    centredText(cr, "EXP", x + h / 2 + 2, y + h - 4, caption);
}

// A level button: 1 locked (grey stone, padlock), 2 open (orange, ready), 3 won (gold, star).
void paintLevelButton(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    // Frames below 1 count as locked and those above 3 as won, so one of the three looks is always
    // drawn. The name's trailing underscore keeps it apart from the helper look().
    const int look_ = std::clamp(ctx.frame, 1, 3);
    const ButtonStyle gold{hex(0xFFE27A), hex(0xD89A1A), hex(0x6A4506)};
    const ButtonStyle& style = look_ == 1 ? Disabled : look_ == 2 ? Primary : gold;
    cairo_save(cr);
    clipToBounds(cr, c);
    drawButton(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, style, Icon::None);
    const double cx = c.boundsX + c.boundsW / 2, by = c.boundsY + c.boundsH - 13;
    if (look_ == 1) {
        // With y pointing down, the angles from pi to 2 pi run over the top, giving the shackle.
        // Its ends meet the upper edge of the padlock's body at by - 4.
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
    // The absolute value gives two hops in each cycle of 16 frames, and the minus sign lifts the
    // ant because y grows downwards. Frames 5 and 13 are the peaks at -4; frames 1 and 9 are on
    // the ground.
    const double hop = -std::abs(std::sin(phase * 2 * M_PI)) * 4;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    sideAnt(cr, -4, 12 + hop, 0.72, ownerLook(Owner::Us).main, phase, false);
    cairo_restore(cr);
}

// --- final screen ---------------------------------------------------------------------------

void paintFinal(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    skyGradient(cr, 0, 420, hex(0x0E1432), hex(0x3A3A7A));
    Rng rng(71);
    for (int i = 0; i < 90; ++i) {
        // Each star takes four draws in turn: x, y, radius and strength. One more draw in this
        // loop would change the stars that follow, though the sky would still be the same at every
        // repaint.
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
    // Mirrors the second group about x 400, since x becomes 800 - x: the ants at 230 to 326 appear
    // at 570 down to 474, facing the first group. Their phases step by 0.3 instead of 0.2, so the
    // two sides do not move as exact reflections.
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
    // Returning before cairo_save leaves the context balanced. Frames 41 to 45 draw nothing, and
    // higher ones are clamped to 45 and stay empty too.
    if (f > 40) return;  // the sky rests between bursts
    const double open = smoothstep(1, 30, f);
    // Fading begins at frame 26, before the burst is fully open at 30, so the end of the growth
    // and the start of the fade overlap. Frame 33 is at half strength and frame 40 at none.
    const double fade = 1 - smoothstep(26, 40, f);
    // The 8 held back leaves room for the spark heads, 2.6 in radius, and for their sinking by up
    // to 6. Only the width is used, so in a lower box the clip trims the burst.
    const double r = (c.boundsW / 2 - 8) * open;
    const std::array<Rgb, 3> colours{hex(0xFFD24A), hex(0xFF7A5A), hex(0x8AE0FF)};
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_translate(cr, c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * M_PI / 18;
        // Sparks stand 20 degrees apart and 18 divides evenly by 3, so the colours go round the
        // ring without two equal neighbours where it closes.
        const Rgb col = colours[static_cast<std::size_t>(i % 3)];
        const double droop = open * 6;
        // The tail starts at 55 % of the radius with half the droop, so the whole streak sinks as
        // the burst opens, the head more than the tail.
        cairo_move_to(cr, std::cos(a) * r * 0.55, std::sin(a) * r * 0.55 + droop * 0.5);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r + droop);
        strokeColor(cr, col, 2.6, 0.9 * fade);
        cairo_arc(cr, std::cos(a) * r, std::sin(a) * r + droop, 2.6, 0, 2 * M_PI);
        setColor(cr, lighter(col, 0.5), fade);
        cairo_fill(cr);
    }
    // The core shrinks from a radius of 8 at the start to 2 once the burst is open, then only
    // fades.
    cairo_arc(cr, 0, 0, 6 * (1 - open) + 2, 0, 2 * M_PI);
    setColor(cr, {1, 1, 0.9}, fade);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// Ties each picture's name to its painter, or to a style and an icon for plain buttons. The names
// are matched as text, so renaming one here needs the same change wherever the picture is asked
// for.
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

    // The shop's painters are registered from here, so a single call to this function sets up both
    // groups.
    registerShopPainters();
    registerButton("button_Walkthrough_gameplay", Earthy, Icon::Book);

    clipped("final_mc", paintFinal);
    clipped("final_firework", paintFirework);
    registerButton("addGameToSite", Earthy, Icon::Download);
}

}  // namespace kelvorn::paint
