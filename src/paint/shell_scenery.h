// The shell screens' shared scenery and drawing steps: skies, clouds, hills and meadows, trails,
// side-on anthills and ants, ribbons and stars, titles, and the registration that keeps a
// picture within its clip's bounds.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paint/painter.h"
#include "paint/palette.h"

namespace kelvorn::paint::scenery {

inline constexpr double StageW = Stage::Width;
inline constexpr double StageH = Stage::Height;

// Scales the context so that a picture designed at dw × dh fits the clip's bounds, centred.
void fitDesign(cairo_t* cr, const Clip& c, double dw, double dh);

// The look of a title or label: its size and colour, outlined.
TextLook look(double size, Rgb color, Rgb outline = Ink, double outlineAlpha = 1, bool bold = true);

// A title with a soft drop shadow under its outline.
void titleText(cairo_t* cr, std::string_view text, double x, double baseline, double size,
               Rgb color, Rgb outline);

void skyGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);

void cloud(cairo_t* cr, double x, double y, double s, double alpha);

// Rolling hills across the stage from `y`, lighter far away.
void hills(cairo_t* cr, double y, Rgb far, Rgb near, std::uint64_t seed);

// The meadow below `y`: grass with tufts, small flowers and pebbles.
void meadow(cairo_t* cr, double y, std::uint64_t seed, double dim = 0);

// A sandy trail along the points.
void trail(cairo_t* cr, const std::vector<Point>& pts, double width);

// An anthill seen from the side, its foot centred on (cx, cy), in an owner's colours.
void anthill(cairo_t* cr, double cx, double cy, double s, Owner owner);

// A cartoon ant seen from the side, walking right, its feet on (x, y). `phase` (0..1) moves the
// legs; `leaf` has it carry a leaf over its head.
void sideAnt(cairo_t* cr, double x, double y, double s, Rgb body, double phase, bool leaf);

// A ribbon banner with a title, centred on (cx, cy).
void ribbon(cairo_t* cr, double cx, double cy, double w, std::string_view title, Rgb cloth,
            double size = 30);

// A small five-pointed star.
void goldStar(cairo_t* cr, double cx, double cy, double r);

// Every picture of the shell keeps within its clip's bounds, whatever its scenery reaches for.
void clipped(std::string art, Painter painter);

}  // namespace kelvorn::paint::scenery
