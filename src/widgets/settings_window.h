// The settings window (`settingsWnd`, built by "window_settings"), opened from the cover's and
// the pause panel's `settingsBtn`: the master volume (`volumeDownBtn`, `volumeBar`,
// `volumeUpBtn`), sound on or off (`muteToggle`), fullscreen (`fullscreenToggle`), the owners'
// colours (`paletteToggle`, with `swatches` showing them), sending from several bases
// (`multiSendToggle`), the keyboard's shortcuts, and `closeBtn`. Each control changes the
// shell's settings at once; the window always shows them as they are, also when a key changes
// one while it is open.
#pragma once

#include "platform/display.h"

namespace kelvorn {

class GameShell;

// Wires the window's controls and keeps them showing the settings; a null window is ignored.
void wireSettingsWindow(GameShell& shell, Clip* window);
// A click on `button` opens the window (with the click cue and the hover effect).
void wireSettingsButton(GameShell& shell, Clip* button, Clip* window);
void openSettingsWindow(GameShell& shell, Clip& window);
void closeSettingsWindow(GameShell& shell, Clip& window);
// The window is up.
bool settingsWindowOpen(const Clip* window);

// The volume steps of the − and + buttons.
inline constexpr int VolumeStep = 10;

}  // namespace kelvorn
