// The hover effect of the game's buttons: a squash-and-stretch wobble when the pointer enters,
// and a settle back to normal size when it leaves.
#pragma once

#include "platform/display.h"
#include "platform/tween.h"

namespace kelvorn {

// Three scale tweens that never cancel each other, 0.15 s each with back ease-out: to horizontal
// scale 1.15; after 0.15 s to 0.9 × 1.15; after 0.3 s back to 1 × 1.
void hoverOver(Tweener& tweens, Clip& button);
// One tween back to scale 1 × 1 over 0.2 s (quadratic ease-out).
void hoverOut(Tweener& tweens, Clip& button);

}  // namespace kelvorn
