#include <cairo.h>

#include "paint/fonts.h"
#include "paint/painter.h"

namespace kelvorn::paint {

namespace {

void paintTextIn(const PaintContext& ctx, Face face) {
    const Clip& clip = ctx.clip;
    if (!clip.text || clip.text->empty()) return;
    const TextStyle& style = clip.textStyle;
    cairo_t* cr = ctx.cr;
    selectFace(cr, face, style.bold, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, clip.text->c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    double x = clip.boundsX;
    if (style.align == TextStyle::Align::Center) {
        x = clip.boundsX + (clip.boundsW - ext.x_advance) / 2;
    } else if (style.align == TextStyle::Align::Right) {
        x = clip.boundsX + clip.boundsW - ext.x_advance;
    }
    // Centred on the height of the letters the text has (capitals and digits for counts), so
    // that a face with a short descent sits in the middle of its field as the body face does.
    const double y = face == Face::Display
                         ? clip.boundsY + clip.boundsH / 2 - (ext.y_bearing + ext.height / 2)
                         : clip.boundsY + (clip.boundsH + fext.ascent - fext.descent) / 2;
    const double r = ((style.color >> 16) & 0xFF) / 255.0;
    const double g = ((style.color >> 8) & 0xFF) / 255.0;
    const double b = (style.color & 0xFF) / 255.0;
    // A dark outline keeps light text readable over any ground; dark text (on a light panel)
    // needs none.
    if (0.299 * r + 0.587 * g + 0.114 * b > 0.4) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, clip.text->c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, face == Face::Display ? 0.7 : 0.55);
        cairo_set_line_width(cr, style.size / (face == Face::Display ? 4.5 : 6));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_show_text(cr, clip.text->c_str());
}

}  // namespace

void paintText(const PaintContext& ctx) {
    paintTextIn(ctx, Face::Body);
}

void paintDisplayText(const PaintContext& ctx) {
    paintTextIn(ctx, Face::Display);
}

}  // namespace kelvorn::paint
