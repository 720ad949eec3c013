// The parts of the battle HUD's painters; registerHudPainters() calls each once.
#pragma once

namespace kelvorn::paint {

void registerHudButtonPainters();   // hud_button_painters.cpp: the buttons with their icons
void registerHudWindowPainters();   // hud_window_painters.cpp: the pause, win and lose windows
void registerHudCounterPainters();  // hud_counter_painters.cpp: the coin, price tags, attention
void registerHudAbilityPainters();  // hud_ability_painters.cpp: the four ability buttons

}  // namespace kelvorn::paint
