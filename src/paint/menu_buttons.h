// The menus' buttons and panels. A button is a raised, glossy, rounded face in one of a few
// styles, with a cream icon at its left (or alone in the middle of a small button); its label is
// the button's text field above the picture. A panel is a wooden frame round parchment.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "paint/painter.h"
#include "paint/palette.h"

namespace kelvorn::paint::menu {

struct ButtonStyle {
    Rgb top, bottom, border;
};
constexpr ButtonStyle Primary{hex(0xFFB54A), hex(0xD8661A), hex(0x6A2A06)};
constexpr ButtonStyle Secondary{hex(0x6CC0D2), hex(0x2E7690), hex(0x12384A)};
constexpr ButtonStyle Earthy{hex(0xC89A66), hex(0x80562E), hex(0x3A220E)};
constexpr ButtonStyle Royal{hex(0xB48AE0), hex(0x6A3F9A), hex(0x2C1446)};
constexpr ButtonStyle Slate{hex(0x5A6478), hex(0x2C3242), hex(0x10131A)};
constexpr ButtonStyle Leaf{hex(0x9AD874), hex(0x3E8A2A), hex(0x163A0E)};
constexpr ButtonStyle Danger{hex(0xF2846C), hex(0xB02A1E), hex(0x4A0C06)};
constexpr ButtonStyle Disabled{hex(0xA8A298), hex(0x6E6A62), hex(0x34322C)};

enum class Icon {
    None,
    Play,
    Scroll,
    Unlock,
    Trash,
    Check,
    Cross,
    Upgrade,
    Book,
    Download,
    Gear,
    Door,
    Minus,
    Plus
};

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s);
// A raised, rounded button filling the rectangle.
void drawButton(cairo_t* cr, double bx, double by, double bw, double bh, const ButtonStyle& style,
                Icon icon);
// The button filling the clip's bounds.
void paintButton(const PaintContext& ctx, const ButtonStyle& style, Icon icon);
void registerButton(std::string art, ButtonStyle style, Icon icon);

// A wooden frame round a sheet of parchment filling the rectangle, with nails in its corners;
// `seed` lays out the grain, and a `gloomy` sheet is greyer.
void woodPanel(cairo_t* cr, double x, double y, double w, double h, double radius,
               std::uint64_t seed, bool gloomy = false);

}  // namespace kelvorn::paint::menu
