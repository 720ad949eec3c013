// Registers every clip of the game with the art library. Each group of clips lives in a file of
// its own.
#pragma once

namespace kelvorn::art {

void registerBuiltinClips();

void registerBaseClips();      // base_clips.cpp: base clips and owner art
void registerUnitClips();      // unit_clips.cpp: the nine unit clips
void registerEffectClips();    // effect_clips.cpp: hits, shields, captures, the drag arrow, banner
void registerHudClips();       // hud_clips.cpp: MainInterface and its windows
void registerAbilityClips();   // ability_clips.cpp: thrown ants, love effects, bird, carriers
void registerShellClips();     // shell_clips.cpp: preloader, splash, cover, level select, shop
void registerTutorialClips();  // tutorial_clips.cpp: the nine tutorial clips
void registerLevelClips();     // level_clips.cpp: level art and decorations
void registerSettingsClips();  // settings_clips.cpp: the settings and shortcut windows
void registerStatsClips();     // stats_clips.cpp: the story of a battle and its button

}  // namespace kelvorn::art
