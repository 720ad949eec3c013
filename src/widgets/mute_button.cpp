#include "widgets/mute_button.h"

#include <memory>

#include "widgets/game_shell.h"
#include "widgets/screen_controls.h"

namespace kelvorn {

void wireMuteButton(GameShell& shell, Clip* button) {
    if (button == nullptr) return;
    button->gotoAndStop(muteFrame(shell.muted()));
    controls::hover(shell, button);
    GameShell* s = &shell;
    controls::click(button, [s, button] {
        s->setMuted(!s->muted());
        button->gotoAndStop(muteFrame(s->muted()));
    });
    // The setting may change elsewhere too (the M key, the settings window): the button follows
    // it for as long as it lasts.
    shell.settings().watch(button->weak_from_this(), [s, button] {
        if (button->currentFrame() != muteFrame(s->muted()))
            button->gotoAndStop(muteFrame(s->muted()));
    });
}

}  // namespace kelvorn
