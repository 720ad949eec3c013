// The story of the battle on the HUD (`hud.statsPanel`): filled from the battle's stats when the
// win or lose window's `statsBtn` opens it, closed by its `closeBtn`.
#pragma once

#include "platform/display.h"
#include "rules/battle_stats.h"

namespace kelvorn {

// Writes the battle's story into the panel's parts: the graph's and the band's series, the
// figures and the result line (`levelNumber` as the player counts levels, from 1).
void fillStatsPanel(Clip& panel, const BattleStats& stats, unsigned levelNumber);

}  // namespace kelvorn
