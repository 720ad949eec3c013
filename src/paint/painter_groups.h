// The groups of built-in painters; registerBuiltinPainters() calls each once.
#pragma once

#include <cairo.h>

namespace kelvorn::paint {

void registerBasePainters();       // base_painters.cpp: the anthills in their owners' looks
void registerUnitPainters();       // unit_painters.cpp: the nine warriors and their cycles
void registerEffectPainters();     // effect_painters.cpp: hits, shields, captures, arrow, banner
void registerHudPainters();        // hud_painters.cpp: the battle HUD and its windows
void registerAbilityPainters();    // ability_painters.cpp: thrown ants, love, bird, carriers
void registerLevelPainters();      // level_painters.cpp: each level's ground and trails
void registerLevelPropPainters();  // level_props_painters.cpp: props of single levels
void registerShellPainters();
void registerShopPainters();      // shop_painters.cpp: the upgrade shop (from the shell's)      //
                                  // shell_painters.cpp: the menus, the shop and their buttons
void registerTutorialPainters();  // tutorial_painters.cpp: tutorial windows, shades, arrows
void registerSettingsPainters();  // settings_painters.cpp: the settings and shortcut windows
void registerStatsPainters();     // stats_painters.cpp: the story of a battle, the speed button

// base_painters.cpp: the player's ground base as a level shows it, without the plate for its
// count, centred on its registration point (about 72 x 62 units round it): the game's icon.
void drawPlayerAnthill(cairo_t* cr);

}  // namespace kelvorn::paint
