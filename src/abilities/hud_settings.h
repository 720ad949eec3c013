// The HUD's part of the settings and the keys: the pause panel's `settingsBtn` with the HUD's
// settings window `settingsWnd`, and the question `restartAsk` (`yesBtn`, `noBtn`) that the R key
// brings up over the pause window before a level in play restarts. The battle screen's
// HudControls wire them (HudControls::wireSettings, HudControls::askRestart).
#pragma once

namespace kelvorn {

class MainInterface;

// The question and the settings window go when the pause window closes.
void dismissPauseOverlays(MainInterface& hud);

}  // namespace kelvorn
