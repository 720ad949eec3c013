// The HUD's part of the settings and the keys: the pause panel's `settingsBtn` with the HUD's
// settings window `settingsWnd`, and the question `restartAsk` (`yesBtn`, `noBtn`) that the R key
// brings up over the pause window before a level in play restarts.
#pragma once

namespace kelvorn {

class GameLevel;
class MainInterface;

void wireHudSettings(GameLevel& host, MainInterface& hud);
// R: a level in play is paused as by the pause key (when it is not already) and the question
// comes up; "Restart" restarts the level as the pause panel's restart button does, "Keep
// playing" takes the question away and leaves the pause window up.
void askRestart();
// The question and the settings window go when the pause window closes.
void dismissPauseOverlays(MainInterface& hud);

}  // namespace kelvorn
