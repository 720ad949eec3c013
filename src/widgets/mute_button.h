// The mute button (`muteBtn`): frame 1 while the sound plays, frame 2 while it is muted. A click
// turns every sound cue off or on again; the choice is kept between runs (GameShell::setMuted).
#pragma once

#include "platform/display.h"

namespace kelvorn {

class GameShell;

// Shows the shell's sound setting on the button, also when it changes elsewhere, and makes a
// click toggle it, with the hover effect. The click plays no cue: the button itself is the
// answer. A null button is ignored.
void wireMuteButton(GameShell& shell, Clip* button);

// The frame that shows a setting.
constexpr int muteFrame(bool muted) {
    return muted ? 2 : 1;
}

}  // namespace kelvorn
