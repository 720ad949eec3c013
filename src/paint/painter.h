// Painters draw clips with cairo. Each painter is registered under an art name (the `art` field
// the layout code gives a clip) and draws one frame of that art into a cairo context whose origin
// is the clip's registration point, in the clip's own units; the renderer has already scaled the
// context for the texture's resolution. A painter draws only the clip itself, never its children.
//
// Painters must be pure functions of (art, frame, the clip's bounds and text, the palette): the
// renderer caches the result per (art, frame, bounds, text, text style) and paints a frame only
// once; it drops its cache when the palette changes.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "rules/owner_colours.h"

namespace kelvorn::paint {

struct PaintContext {
    cairo_t* cr;
    const Clip& clip;  // read its bounds, text and textStyle; do not keep the reference
    int frame;         // the frame being drawn, from 1
    Palette palette = Palette::Standard;  // the owners' colours the player chose
};

using Painter = std::function<void(const PaintContext&)>;

void registerPainter(std::string art, Painter painter);
// The painter for an art name, or null. Art names with a dot ("Kelvorn1.anim") fall back to no
// painter unless registered themselves.
const Painter* findPainter(std::string_view art);
bool hasPainter(std::string_view art);

// Draws a text field's text in its style inside its bounds: in the body face for art "text",
// in the display face for art "displayText" (titles and counts).
void paintText(const PaintContext& ctx);
void paintDisplayText(const PaintContext& ctx);

// Registers every built-in painter; called once by the renderer before the first frame.
void registerBuiltinPainters();

}  // namespace kelvorn::paint
