// How the shell's screens wire their placed parts: the hover effect of a button, clicks, and
// navigation clicks that play the click cue before the screen changes.
#pragma once

#include <functional>
#include <string>

#include "platform/display.h"

namespace kelvorn {

class GameShell;

namespace controls {

// The pointer entering plays the shell's hover effect on the button; with `settleOnOut`,
// leaving tweens its scale back to 1 × 1 over 0.2 s. A null button is ignored.
void hover(GameShell& shell, Clip* button, bool settleOnOut = true);
// A click runs `action`; the hand cursor shows over the button and its parts take no pointer
// of their own.
void click(Clip* button, std::function<void()> action);
// Hover effect and settle, then a click plays "clickSnd" and goes to the screen `label`.
void navigate(GameShell& shell, Clip* button, std::string label);

}  // namespace controls

}  // namespace kelvorn
