// The three places the campaign is fought in, one for each stretch of it: a spring meadow for
// levels 0 to 8, an autumn wood for levels 9 to 16 and dry sand for levels 17 to 24. Each has its
// ground, its trail earth and its own props, which keep clear of bases, trails and water.
#pragma once

#include <cairo.h>

#include "paint/level_plan.h"
#include "paint/palette.h"

namespace kelvorn::paint {

enum class Place { Meadow, AutumnWood, DrySand };
Place placeOf(int levelIndex);

struct GroundLook {
    Place place;
    Rgb grassLight, grassDark, dry;  // the ground's light and dark patches, and its dry spots
    Rgb dirt, dirtEdge;              // the trails' earth and their edges
    double blades;                   // how much the fine grain of blades or sand shows
};
// The ground of a level: its place's colours, shifted a little from level to level.
GroundLook groundLook(int levelIndex);

// The ground's texture, one pixel per device pixel at `scale`; the caller destroys it.
cairo_surface_t* groundTexture(const Plan& plan, const GroundLook& look, double scale);
void setGroundSource(cairo_t* cr, cairo_surface_t* img, double scale);
// The place's props (bushes and flowers, leaves and mushrooms, rocks and cacti), seeded by the
// level and kept clear of its bases, trails and water.
void scatterProps(cairo_t* cr, const Plan& plan, const GroundLook& look);

}  // namespace kelvorn::paint
