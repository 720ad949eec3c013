// The HUD's buttons: a raised, rounded face in one of a few styles, with an icon drawn in
// cream (play, restart, levels, next, upgrade, home, star, pause, replay).
#include <algorithm>
#include <cmath>
#include <string>

#include "paint/hud_painters_internal.h"
#include "paint/painter.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

// top and bottom are the ends of the face's gradient and border its outline; bottom, darkened,
// also colours the side below the face.
struct ButtonStyle {
    Rgb top, bottom, border;
};
constexpr ButtonStyle Primary{hex(0xFFB54A), hex(0xD8661A), hex(0x6A2A06)};
constexpr ButtonStyle Secondary{hex(0x6CC0D2), hex(0x2E7690), hex(0x12384A)};
constexpr ButtonStyle Earthy{hex(0xC89A66), hex(0x80562E), hex(0x3A220E)};
constexpr ButtonStyle Royal{hex(0xB48AE0), hex(0x6A3F9A), hex(0x2C1446)};
constexpr ButtonStyle Slate{hex(0x5A6478), hex(0x2C3242), hex(0x10131A)};

enum class Icon { None, Play, Restart, Levels, Next, Upgrade, Home, Star, Pause, Replay };

// The shapes are laid out round the origin, mostly within 8.5 units, and beginIcon receives the
// centre and scale that place them. Closed shapes finish with true, to be filled, and open lines
// with false.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    beginIcon(cr, cx, cy, s);
    auto finish = [cr](bool fill) { finishIcon(cr, fill); };
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Play:
            cairo_move_to(cr, -4, -7);
            cairo_line_to(cr, 7, 0);
            cairo_line_to(cr, -4, 7);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Restart:
            // The arc runs 324 degrees, from -63 to 261, and leaves a gap of 36 near the top. The
            // arrowhead below covers its starting end at about (2.9, -5.8).
            cairo_arc(cr, 0, 0, 6.5, -M_PI * 0.35, M_PI * 1.45);
            finish(false);
            cairo_move_to(cr, 7.5, -9.5);
            cairo_line_to(cr, 6.8, -2.4);
            cairo_line_to(cr, 0.6, -6.2);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Levels:
            for (int i = 0; i < 4; ++i) {
                // i % 2 picks the column and i / 2 the row, so i = 2 lands at (-8, 1). Squares 7
                // wide starting at -8 and 1 leave a gap of 2 and span -8 to 8.
                roundedRect(cr, (i % 2) ? 1 : -8, (i / 2) ? 1 : -8, 7, 7, 1.5);
            }
            finish(true);
            break;
        case Icon::Next:
            for (double x : {-6.0, 1.0}) {
                // Each move begins a new open subpath, so the two chevrons are not joined.
                cairo_move_to(cr, x, -7);
                cairo_line_to(cr, x + 6, 0);
                cairo_line_to(cr, x, 7);
            }
            finish(false);
            break;
        case Icon::Upgrade:
            cairo_move_to(cr, 0, -8.5);
            cairo_line_to(cr, 7.5, -1);
            cairo_line_to(cr, 3, -1);
            cairo_line_to(cr, 3, 7.5);
            cairo_line_to(cr, -3, 7.5);
            cairo_line_to(cr, -3, -1);
            cairo_line_to(cr, -7.5, -1);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Home:
            cairo_move_to(cr, 0, -8.5);
            cairo_line_to(cr, 8.5, -1);
            cairo_line_to(cr, 6, -1);
            cairo_line_to(cr, 6, 7.5);
            cairo_line_to(cr, 1.8, 7.5);
            cairo_line_to(cr, 1.8, 2.5);
            cairo_line_to(cr, -1.8, 2.5);
            cairo_line_to(cr, -1.8, 7.5);
            cairo_line_to(cr, -6, 7.5);
            cairo_line_to(cr, -6, -1);
            cairo_line_to(cr, -8.5, -1);
            cairo_close_path(cr);
            finish(true);
            break;
        case Icon::Star:
            star(cr, 0, 0.5, 8.5, 3.8, 5);
            finish(true);
            break;
        case Icon::Pause:
            roundedRect(cr, -7, -8.5, 5, 17, 1.5);
            roundedRect(cr, 2, -8.5, 5, 17, 1.5);
            finish(true);
            break;
        case Icon::Replay:
            // A turn backwards round a small play mark: the battle once more.
            cairo_arc_negative(cr, 0, 0, 8, -M_PI * 0.6, M_PI * 0.75);
            // cairo_arc_negative takes a full turn off an end angle larger than the start, so 135
            // degrees becomes -225. The line runs 117 degrees anticlockwise, from left of the top
            // down the left side, and the arrowhead below covers its upper end.
            finish(false);
            cairo_move_to(cr, -6.6, -11);
            cairo_line_to(cr, -1.2, -7.2);
            cairo_line_to(cr, -7.4, -4.6);
            cairo_close_path(cr);
            finish(true);
            cairo_move_to(cr, -2.2, -3.8);
            cairo_line_to(cr, 4, 0);
            cairo_line_to(cr, -2.2, 3.8);
            cairo_close_path(cr);
            finish(true);
            break;
    }
    // Closes the state that beginIcon opened. Each case therefore has to leave by break; a return
    // would skip this and upset the caller's own save and restore.
    cairo_restore(cr);
}

// A raised, rounded button filling the clip's bounds; its label is the text field above it.
void drawButton(const PaintContext& ctx, const ButtonStyle& style, Icon icon) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    // The inset of 1 leaves room for the outer half of the border, which is 2 wide.
    const double x = c.boundsX + 1, y = c.boundsY + 1, w = c.boundsW - 2, h = c.boundsH - 2;
    const double depth = 3.5;
    // Corners follow the height up to a limit: h = 30 gives 10.2, and from about 41 on they stay
    // at 14.
    const double r = std::min(14.0, h * 0.34);
    cairo_save(cr);
    clipToBounds(cr, c);
    // The side of the button, seen below its face.
    roundedRect(cr, x, y + depth, w, h - depth, r);
    // The side has the face's size and lies depth lower, so a strip of 3.5 stays visible once the
    // face covers the rest.
    setColor(cr, darker(style.bottom, 0.45));
    cairo_fill(cr);
    // The face.
    roundedRect(cr, x, y, w, h - depth, r);
    fillVertical(cr, y, y + h - depth, style.top, style.bottom, 1, true);
    strokeColor(cr, style.border, 2);
    // A gloss on the upper half.
    roundedRect(cr, x + 4, y + 3, w - 8, (h - depth) * 0.42, r * 0.7);
    // The gradient's ends repeat the top and height of the gloss shape above; change the two
    // together, or the fade will stop short or be cut off.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 3, 0, y + 3 + (h - depth) * 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    if (icon != Icon::None) {
        // The icon shrinks with a face lower than 40: a face 30 high gives 0.75. On a wide button
        // its distance from the left edge follows, 26 at full size and 20 at half.
        const double size = std::min(1.0, (h - depth) / 40);
        const bool alone = w < 80;  // a small button shows only its icon, centred
        const double ix = alone ? 0 : x + 10 + 12 * size + 4;
        drawIcon(cr, icon, ix, y + (h - depth) / 2, alone ? size * 1.2 : size);
    }
    cairo_restore(cr);
}

// A round badge with an icon, filling the clip's bounds: the level select's small controls on
// its level buttons (the fastest win's replay).
void drawBadge(const PaintContext& ctx, const ButtonStyle& style, Icon icon) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double depth = 2.5;
    // Leaves room below for the side and 1 all round for the border. Bounds of 24 by 24 give
    // min(24, 21.5) / 2 - 1 = 9.75.
    const double r = std::min(c.boundsW, c.boundsH - depth) / 2 - 1;
    const double cx = c.boundsX + c.boundsW / 2;
    // The face hangs from the top edge rather than the middle. In the same example its centre is
    // at 10.75 and the side ends at 10.75 + 2.5 + 9.75 = 23, one unit inside the bounds.
    const double cy = c.boundsY + 1 + r;
    cairo_save(cr);
    clipToBounds(cr, c);
    cairo_arc(cr, cx, cy + depth, r, 0, 2 * M_PI);
    setColor(cr, darker(style.bottom, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, cy - r, cy + r, style.top, style.bottom, 1, true);
    strokeColor(cr, style.border, 1.6);
    drawIcon(cr, icon, cx, cy, r / 12);
    cairo_restore(cr);
}

// The HUD's "Replay" plate while a replay plays: a dark pill with the replay icon and the word.
void drawReplayMark(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    cairo_save(cr);
    clipToBounds(cr, c);
    // A corner radius of half the height turns both ends into half circles. The plate has no side
    // or gloss, unlike the buttons, so it reads as a sign.
    roundedRect(cr, c.boundsX + 1.5, c.boundsY + 1.5, c.boundsW - 3, c.boundsH - 3,
                (c.boundsH - 3) / 2);
    setColor(cr, hex(0x2B2F3A), 0.85);
    // Keeps the path so that the border follows the same pill.
    cairo_fill_preserve(cr);
    strokeColor(cr, hex(0xF4E4C1), 1.5);
    const double cy = c.boundsY + c.boundsH / 2;
    drawIcon(cr, Icon::Replay, c.boundsX + 20, cy, 0.8);
    TextLook word;
    word.size = 16;
    word.color = hex(0xF4E4C1);
    word.bold = true;
    word.outlineAlpha = 0;
    // The word is centred 10 to the right of the middle to make room for the icon at the left.
    centredText(cr, "Replay", c.boundsX + c.boundsW / 2 + 10, cy + 5.5, word);
    cairo_restore(cr);
}

// The painter runs long after this call has returned, so it captures copies of style and icon;
// references to these parameters would dangle.
void registerButton(std::string art, ButtonStyle style, Icon icon) {
    registerPainter(std::move(art),
                    [style, icon](const PaintContext& c) { drawButton(c, style, icon); });
}

}  // namespace

// Ties each art name to a look. The name is the key and need not describe the picture:
// button_win_04 carries the upgrade arrow.
void registerHudButtonPainters() {
    registerButton("button_menu", Slate, Icon::Pause);
    registerButton("button_continue", Primary, Icon::Play);
    registerButton("button_next_level", Primary, Icon::Next);
    registerButton("button_restart", Secondary, Icon::Restart);
    registerButton("button_levels", Secondary, Icon::Levels);
    registerButton("button_main_menu", Earthy, Icon::Home);
    registerButton("button_win_04", Royal, Icon::Upgrade);
    registerButton("button_replay", Slate, Icon::Replay);
    registerPainter("badge_replay",
                    [](const PaintContext& c) { drawBadge(c, Slate, Icon::Replay); });
    // Passed without a lambda, because it takes the paint context alone and has no style or icon
    // to bind.
    registerPainter("replay_mark", drawReplayMark);
    registerButton("button_moregames_pause", Earthy, Icon::Star);
    registerButton("button_moregames_congrat", Earthy, Icon::Star);
}

}  // namespace kelvorn::paint
