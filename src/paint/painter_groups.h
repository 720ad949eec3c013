// The groups of built-in painters; registerBuiltinPainters() calls each once.
#pragma once

namespace kelvorn::paint {

void registerBasePainters();     // base_painters.cpp: the anthills in their owners' looks
void registerUnitPainters();     // unit_painters.cpp: the nine warriors and their cycles
void registerEffectPainters();   // effect_painters.cpp: hits, shields, captures, arrow, banner
void registerHudPainters();      // hud_painters.cpp: the battle HUD and its windows
void registerAbilityPainters();  // ability_painters.cpp: thrown ants, love, bird, carriers
void registerLevelPainters();    // level_painters.cpp: each level's ground and trails
void registerShellPainters();    // shell_painters.cpp: the menus, the shop and their buttons
void registerTutorialPainters();  // tutorial_painters.cpp: tutorial windows, shades, arrows

}  // namespace kelvorn::paint
