// The keys that work on every screen: M turns the sound off and on (as the mute button does),
// and F1 or ? shows the window of keyboard shortcuts (`keysWnd`); in a level in play, F1 pauses
// it first. While that window is up, any key or click takes it away and does nothing else. The
// battle's own keys (Escape and P pause, R asks to restart) are the HUD's; F11 and Alt+Enter
// belong to the window.
#pragma once

#include <memory>

#include "platform/display.h"

namespace kelvorn {

class MainClass;

inline constexpr int KeyM = 77;
inline constexpr int KeyF1 = 112;
inline constexpr int KeyQuestion = 191;  // the key of '/' and '?'

// Listens on the stage for as long as the shell lives.
void installShortcutKeys(const std::shared_ptr<MainClass>& shell, Stage& stage);
// Shows the shortcuts over the current screen (over the HUD in the battle).
void showShortcuts(MainClass& shell);

}  // namespace kelvorn
