// The marks that tell the owners of anthills apart without their colours: the banner on top of
// the hill (a round flag for the player, a pennant for the first opponent, a square flag for the
// second, weeds for nobody) and the pattern of the ring on the ground (solid, striped, beaded,
// faint). They are drawn large enough to read at a glance: every flag is at least 16 px across
// both ways, a striped ring's stripes are at least 16 px long, and a beaded ring's beads come at
// least 16 px apart.
#pragma once

#include <cairo.h>

#include "paint/palette.h"

namespace kelvorn::paint {

// The ring lies round (0, RingCentreY) with these radii, in the base art's units.
inline constexpr double RingCentreY = 13;
inline constexpr double RingRadiusX = 32;
inline constexpr double RingRadiusY = 13;
// The banner's top edge, in the base art's units (the art reaches up to it).
inline constexpr double BannerTop = -42;

void drawOwnerRing(cairo_t* cr, const OwnerLook& look);
// The banner on a pole rising from (x, baseY); the flag flies right of the pole.
void drawOwnerBanner(cairo_t* cr, const OwnerLook& look, double x, double baseY);

}  // namespace kelvorn::paint
