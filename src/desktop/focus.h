// What the desktop game does when its window loses the keyboard focus.
#pragma once

namespace kelvorn {

class MainClass;

// Opens the pause window of the running level, as the pause toggle does but without its click
// cue, when a level is being played: not paused already, not a tutorial, not ended. Regaining the
// focus leaves the window up. Returns true when it paused.
bool pauseOnFocusLoss(const MainClass& shell);

}  // namespace kelvorn
