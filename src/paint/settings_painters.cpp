// The settings window's pictures: its panel, the switches (grey when off, green when on), the
// volume bar, the owners' colours in either palette; the settings cog, the cover's quit button,
// the shortcut window's panel and the restart question.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "paint/menu_buttons.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

using namespace menu;

TextLook inkLook(double size, Rgb color, bool bold = true) {
    return plainText(size, color, bold);
}

constexpr Rgb TitleColour = hex(0xF6A83A);
constexpr Rgb InkBrown = hex(0x3A2210);

// A wooden panel with its title on top, filling the clip's bounds.
void titledPanel(const PaintContext& ctx, std::string_view title, std::uint64_t seed) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    woodPanel(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, 24, seed);
    TextLook t = inkLook(30, TitleColour);
    t.outline = hex(0x4A2410);
    t.outlineAlpha = 1;
    centredText(cr, title, c.boundsX + c.boundsW / 2, c.boundsY + 50, t);
    cairo_move_to(cr, c.boundsX + c.boundsW / 2 - 120, c.boundsY + 62);
    cairo_curve_to(cr, c.boundsX + c.boundsW / 2 - 40, c.boundsY + 57,
                   c.boundsX + c.boundsW / 2 + 40, c.boundsY + 57, c.boundsX + c.boundsW / 2 + 120,
                   c.boundsY + 62);
    strokeColor(cr, hex(0x6A4420), 1.6, 0.6);
}

void paintSettingsPanel(const PaintContext& ctx) {
    titledPanel(ctx, "Settings", 41);
}

void paintKeysPanel(const PaintContext& ctx) {
    titledPanel(ctx, "Keys", 43);
}

void paintRestartPanel(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    woodPanel(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, 22, 47, true);
    centredText(cr, "Restart this level?", 0, c.boundsY + 56, inkLook(24, hex(0x9A2A16)));
    centredText(cr, "It starts again from the beginning.", 0, c.boundsY + 88,
                inkLook(15, InkBrown, false));
}

// A switch: a raised face, grey when off and green when on, with a lamp at its left.
void paintToggle(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const bool on = ctx.frame == 2;
    drawButton(cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH, on ? Leaf : Slate, Icon::None);
    const double lx = c.boundsX + 18, ly = c.boundsY + (c.boundsH - 3.5) / 2;
    cairo_arc(cr, lx, ly, 6, 0, 2 * M_PI);
    if (on) {
        fillRadial(cr, lx - 1.5, ly - 1.5, 7, hex(0xFFFBD0), hex(0xE8D040), 1, true);
    } else {
        fillRadial(cr, lx - 1.5, ly - 1.5, 7, hex(0x8A8F9A), hex(0x3A3F4A), 1, true);
    }
    strokeColor(cr, Ink, 1.4);
}

// The volume: a groove filled from the left as far as the frame says (frame v + 1: v %).
void paintVolumeBar(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const double share = std::clamp((ctx.frame - 1) / 100.0, 0.0, 1.0);
    const double x = c.boundsX + 2, y = c.boundsY + 4, w = c.boundsW - 4, h = c.boundsH - 8;
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x2C1A0E), 0.85);
    cairo_fill_preserve(cr);
    strokeColor(cr, Ink, 2);
    if (share > 0) {
        cairo_save(cr);
        roundedRect(cr, x, y, w, h, h / 2);
        cairo_clip(cr);
        cairo_rectangle(cr, x, y, w * share, h);
        fillVertical(cr, y, y + h, hex(0x9AD874), hex(0x3E8A2A));
        cairo_restore(cr);
    }
}

// The four owners side by side, each as the flag it flies, in the palette of the frame (1
// standard, 2 colour-blind).
void paintSwatches(const PaintContext& ctx) {
    cairo_t* cr = ctx.cr;
    const Clip& c = ctx.clip;
    const Palette palette = ctx.frame == 2 ? Palette::ColourBlind : Palette::Standard;
    const double step = c.boundsW / 4, cy = c.boundsY + c.boundsH / 2;
    const double r = std::min(c.boundsH / 2 - 2, step / 2 - 4);
    for (int i = 0; i < 4; ++i) {
        const OwnerLook& look = ownerLook(static_cast<Owner>(i), palette);
        const double cx = c.boundsX + step * (i + 0.5);
        cairo_new_path(cr);
        switch (look.banner) {
            case OwnerLook::Banner::Round:
                cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
                break;
            case OwnerLook::Banner::Triangle:
                cairo_move_to(cr, cx - r, cy - r);
                cairo_line_to(cr, cx + r * 1.2, cy);
                cairo_line_to(cr, cx - r, cy + r);
                cairo_close_path(cr);
                break;
            case OwnerLook::Banner::Square:
                cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
                break;
            case OwnerLook::Banner::None:
                roundedRect(cr, cx - r * 1.3, cy - r * 0.6, r * 2.6, r * 1.2, r * 0.6);
                break;
        }
        setColor(cr, look.main);
        cairo_fill_preserve(cr);
        strokeColor(cr, Ink, 1.4);
    }
}

}  // namespace

void registerSettingsPainters() {
    registerButton("button_settings", Slate, Icon::Gear);
    registerButton("cover_quit", Earthy, Icon::Door);
    registerButton("button_volume_down", Secondary, Icon::Minus);
    registerButton("button_volume_up", Secondary, Icon::Plus);
    registerButton("button_settings_done", Leaf, Icon::Check);
    registerButton("button_restart_yes", Danger, Icon::Check);
    registerButton("button_restart_no", Leaf, Icon::Play);
    registerPainter("settings_panel", paintSettingsPanel);
    registerPainter("keys_panel", paintKeysPanel);
    registerPainter("restart_panel", paintRestartPanel);
    registerPainter("settings_toggle", paintToggle);
    registerPainter("settings_volume_bar", paintVolumeBar);
    registerPainter("settings_swatches", paintSwatches);
}

}  // namespace kelvorn::paint
