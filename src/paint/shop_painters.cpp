// The upgrade shop's pictures: the workshop wall with its boards, the slots, the nine upgrade
// medallions with their affordable marks and level pips, the card of the chosen upgrade, its
// price and the buy button.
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

// --- the shop -----------------------------------------------------------------------------------

void paintShop(const PaintContext& ctx) {
    // The wall, its grain and the darkened corners go down first, then the two panels, and the
    // ribbon last so that it lies over them.
    cairo_t* cr = ctx.cr;
    // Plank wall of the workshop.
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    fillVertical(cr, 0, StageH, hex(0x7A4E2A), hex(0x4A2E16));
    // A fixed seed keeps the wood grain still from one painting to the next.
    Rng rng(53);
    for (double y = 0; y < StageH; y += 40) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, StageW, y);
        strokeColor(cr, hex(0x2A1808), 2, 0.45);
        // Four grain lines per plank start 6 to 34 below its seam. Their curves wander by at most
        // 3, so they stay clear of the seams at 0 and 40.
        for (int k = 0; k < 4; ++k) {
            const double gy = y + rng.range(6, 34);
            cairo_move_to(cr, 0, gy);
            cairo_curve_to(cr, 260, gy + rng.range(-3, 3), 540, gy + rng.range(-3, 3), StageW,
                           gy + rng.range(-2, 2));
            strokeColor(cr, hex(0x2A1808), 0.8, 0.18);
        }
    }
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    // The shade is clear within 200 of the centre and deepens to 0.45 at 560, so at 380 it is
    // 0.225. Cairo carries a gradient's last colour outwards, so anything farther out stays at
    // 0.45.
    cairo_pattern_t* v = cairo_pattern_create_radial(400, 300, 200, 400, 300, 560);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    // This drops only the reference held here; the context keeps its own for as long as the
    // pattern is its source.
    cairo_pattern_destroy(v);
    // The board of upgrades and the shelf of the chosen one.
    woodPanel(cr, 18, 92, 434, 420, 22, 59);
    woodPanel(cr, 460, 62, 330, 476, 22, 61);
    // With a width of 220 the tails reach from x = 302 to x = 558, across the gap between the two
    // panels.
    ribbon(cr, 430, 42, 220, "Upgrades", hex(0x6A3F9A), 26);
}

void paintShopSlot(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    // The inset of 3 leaves room for the half of the outline that falls outside the path.
    roundedRect(cr, c.boundsX + 3, c.boundsY + 3, c.boundsW - 6, c.boundsH - 6, 14);
    setColor(cr, hex(0xC8A878), 0.45);
    // The fill is translucent, so what lies beneath shows through, and it keeps the path for the
    // outline.
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0x8A6440), 1.5, 0.8);
}

// The symbol of upgrade n, drawn about the origin in a box of about 60 × 60.
void drawUpgradeSymbol(cairo_t* cr, int n) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb us = ownerLook(Owner::Us).main;
    // The size multiplies the coordinates and not the context, so the outline stays 1.5 wide at
    // any size. A negative size turns the arrow upside down.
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
    // Numbers outside 1 to 9 draw the same symbol as 9, so the medallion is never left empty.
    switch (n) {
        case 1:  // growth: an anthill with eggs and an arrow up
            // The hill's foot is at 22 and its pole is 100 × 0.42 = 42 tall, so it ends at -20,
            // inside the box. The eggs follow so that they lie in front.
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
            // The constant phase freezes the ant in mid-stride, as the symbol does not move.
            sideAnt(cr, 2, 14, 1.5, us, 0.2, false);
            break;
        case 3:  // income: a stack of coins
            // Coins are stacked from the bottom up, 8 apart, so each covers the back of the one
            // below; odd ones shift by 3 to make the pile uneven. The gradient moves with the
            // coin, from 6 above its centre to 6 below.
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
            // The wide dark stroke keeps the path for the green one, which leaves a border of 1.5
            // around the plus.
            strokeColor(cr, Ink, 7, 1, true);
            strokeColor(cr, hex(0x6ACB4A), 4);
            break;
        case 5:  // experience: a star with sparkles
            goldStar(cr, 0, 2, 24);
            // Only the first point spells out its type; the list's element type is deduced from it
            // and the other points convert.
            for (const auto& p : {std::array<double, 2>{-22, -18}, {22, -20}, {20, 20}}) {
                star(cr, p[0], p[1], 5, 1.6, 4);
                setColor(cr, {1, 1, 1}, 0.95);
                cairo_fill(cr);
            }
            break;
        case 6:  // reinforcements: the carrier bee with its ant
            // The bee is enlarged inside its own save, so the factor of 1.5 does not reach
            // anything drawn after it.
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
            // The glass is symmetric about x = -2, and both sides meet in the single point (-2,
            // 0), which makes the neck.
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
            // The caps come after the glass to hide its flat ends: the lower one covers 21 to 27,
            // while the glass stops at 22.
            for (double y : {-24.0, 24.0}) {
                roundedRect(cr, -18, y - 3, 32, 6, 2);
                setColor(cr, hex(0x8A5A30));
                cairo_fill_preserve(cr);
                strokeColor(cr, Ink, 1.2);
            }
            cairo_arc(cr, 18, 8, 9, 0, 2 * M_PI);
            fillRadial(cr, 16, 6, 12, hex(0xFFF2A0), hex(0xD09010), 1, true);
            strokeColor(cr, hex(0x6A4506), 1.4);
            // The negative size makes the arrow point down: its tip lands at 8 + 5.4 = 13.4 and
            // its tail at 3.2, within the coin.
            upArrow(18, 8, -0.6, hex(0xE0503A));
            break;
    }
}

// The colours of a medallion's face: inner at the highlight, outer towards the rim, which also
// gives the face its darkened outline.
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
    // Clamping keeps the index between 0 and 8 for any number: 0 takes the first pair of colours
    // and 12 the ninth.
    return looks[static_cast<std::size_t>(std::clamp(n, 1, 9) - 1)];
}

// Draws around the current origin, so callers move the context to the centre first. The layers are
// a shadow 2 lower, a dark rim of radius r, a coloured face of r - 5 and then the symbol. r must
// be more than 6: at 6 the symbol's scale would be zero, which puts a Cairo context into an error
// state.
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
    // The circle is traced again because stroking the face used up its path. As a clip it cuts off
    // symbol parts that reach over the rim.
    cairo_arc(cr, 0, 0, r - 5, 0, 2 * M_PI);
    cairo_clip(cr);
    // Half of the symbol's box is 30, and mapping 32 to r - 6 leaves a little air around it. A
    // radius of 62 gives a scale of 56 / 32 = 1.75.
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
    // The frame number is the upgrade's number. Taking 2 off the radius leaves just enough room
    // for the shadow, which sits 2 lower; a 60 × 60 clip gives a radius of 28.
    medallion(cr, ctx.frame, std::min(c.boundsW, c.boundsH) / 2 - 2);
    cairo_restore(cr);
}

// The mark that the next level of an upgrade is affordable: a green badge with an arrow up.
void paintShopInd(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    // The outline is 2 wide and half of it lies outside the circle, so taking off 1 makes it just
    // touch the bounds.
    const double r = std::min(c.boundsW, c.boundsH) / 2 - 1;
    const double cx = c.boundsX + c.boundsW / 2, cy = c.boundsY + c.boundsH / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx - 3, cy - 4, r * 1.6, hex(0xA8F07A), hex(0x2E8A1E), 1, true);
    strokeColor(cr, {1, 1, 1}, 2);
    cairo_new_path(cr);
    // The arrow is laid out for a badge of radius 11 and scales with it, reaching 7 up and 6 down
    // and sideways.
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
    // Frame 4 lights three pips. Frames below 1 light none, and those above 6 count as 6 and light
    // all five.
    const int lit = std::clamp(ctx.frame, 1, 6) - 1;
    const double step = c.boundsW / 5;
    // The tighter of width and height decides, with 1.5 kept free for the outline. Bounds of 60 ×
    // 10 give a step of 12 and min(4.32, 3.5) = 3.5.
    const double r = std::min(step * 0.36, c.boundsH / 2 - 1.5);
    const double cy = c.boundsY + c.boundsH / 2;
    for (int i = 0; i < 5; ++i) {
        // Pips sit in the middle of equal fifths, so with a step of 12 their centres are 6, 18,
        // 30, 42 and 54 from the left.
        const double cx = c.boundsX + step * (i + 0.5);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        if (i < lit) {
            // This depends on the whole count and not on the pip, so the row turns from green to
            // gold together.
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
    // A second save limits the shift to the medallion; the slate below uses the clip's own
    // coordinates again, still under the clip.
    cairo_save(cr);
    // The card is laid out around x = 0, so the clip's bounds should be centred there. Vertically
    // the medallion hangs from the top edge, with its rim from 10 to 134 below it, while the slate
    // has a fixed place.
    cairo_translate(cr, 0, c.boundsY + 72);
    medallion(cr, ctx.frame, 62);
    cairo_restore(cr);
    // The dark slate the words are written on.
    roundedRect(cr, c.boundsX + 6, -22, c.boundsW - 12, 158, 12);
    // The gradient ends at 136 because the slate starts at -22 and is 158 tall; the two must
    // change together.
    fillVertical(cr, -22, 136, hex(0x3A2A1E), hex(0x22160E), 0.92, true);
    strokeColor(cr, hex(0xC8961C), 1.6);
    // The rule splits the slate into an upper space 106 tall and a lower one of 52.
    cairo_move_to(cr, -110, 84);
    cairo_line_to(cr, 110, 84);
    strokeColor(cr, hex(0xC8961C), 1, 0.5);
    cairo_restore(cr);
}

void paintShopPrice(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    // The inset of 1 holds the outer half of the outline, which is 2 wide.
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    // A corner radius of half the height rounds the ends into full half circles.
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x2A1A10), 0.85);
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xC8961C), 2);
    // The star keeps to the left end and the caption to the right, which leaves the middle free.
    // In bounds 24 high, h is 22, so the star has a radius of about 7.5 and sits 14 in.
    goldStar(cr, x + h / 2 + 3, y + h / 2, h * 0.34);
    TextLook caption = look(9, hex(0xF2D9A8), Ink, 0, true);
    centredText(cr, "COST", x + w - 20, y + h / 2 + 3, caption);
}

// The buy button: frame 1 greyed out (too dear or at the top), frame 2 ready.
void paintShopBuy(const PaintContext& ctx) {
    // Any frame below 2 counts as greyed out, so an unexpected low number never shows the button
    // as ready.
    if (ctx.frame >= 2) {
        paintButton(ctx, Leaf, Icon::Check);
    } else {
        paintButton(ctx, Disabled, Icon::None);
    }
}

}  // namespace

// Binds each picture's name to its painter. The painters have no linkage outside this file, so
// this is how they get out, and going through clipped() lets them change the context's clip,
// transform or line style without affecting the next picture.
void registerShopPainters() {
    clipped("shop", paintShop);
    clipped("shop_slot", paintShopSlot);
    clipped("shop_icon", paintShopIcon);
    clipped("shop_ind", paintShopInd);
    clipped("shop_level", paintShopLevel);
    clipped("shop_info", paintShopInfo);
    clipped("shop_price", paintShopPrice);
    clipped("shop_buy", paintShopBuy);
}

}  // namespace kelvorn::paint
