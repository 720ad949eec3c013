// The decorations that a level's art places besides its bases: the money animation beside the
// mines and the glitter on level 11's water.
#pragma once

#include "levels/level_def.h"
#include "platform/display.h"

namespace kelvorn {

// Puts the level's decorations into its freshly built scene (ground, markers and bases present).
void addLevelDecorations(Clip& scene, const LevelDef& def);

// The coins beside the mines (bases of growth 0 in the plan) from the sixth level on; the
// tutorial levels have none. The level pays for them (rules/mine_coins.h); their animation is
// only a look.
unsigned mineCoinCount(const LevelDef& def);

}  // namespace kelvorn
