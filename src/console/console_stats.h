// The console's `speed N` (the game speed of the running level: 1, 2 or 4) and `stats` (the story
// of the running battle so far, or of the one just ended while its result window is up).
#pragma once

#include "console/json.h"
#include "rules/battle_stats.h"

namespace kelvorn {

class Console;

void registerStatsCommands(Console& console);

// The fields of the `stats` reply (beside `ok`): `seconds`, `owners` (`us`, `enemy1`, `enemy2`,
// `neutral`, each `warriors`, `bases`, `sent`, `lost`, `captures`), `abilities`, `money`
// (`earned`, `spent`) and `frames`.
Json statsJson(const BattleStats& stats);

}  // namespace kelvorn
