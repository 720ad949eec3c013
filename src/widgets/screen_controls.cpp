/*
 * Attaches pointer handlers to placed buttons; navigate builds on hover and click. The handlers
 * keep raw pointers to the shell and the button, so the shell must outlive the button's events.
 */
#include "widgets/screen_controls.h"

#include <utility>

#include "widgets/game_shell.h"
#include "widgets/hover_effect.h"

namespace kelvorn::controls {

void hover(GameShell& shell, Clip* button, bool settleOnOut) {
    if (button == nullptr) return;
    GameShell* s = &shell;
    button->on(ev::MouseOver, [s, button](Event&) { s->onOverEffect(button); });
    if (settleOnOut) {
        button->on(ev::MouseOut,
                   [s, button](Event&) { hoverOut(s->services().runtime.tweens, *button); });
    }
}

void click(Clip* button, std::function<void()> action) {
    // An empty action leaves the button without a hand cursor, since calling an empty
    // std::function would throw.
    if (button == nullptr || !action) return;
    button->buttonMode = true;
    button->mouseChildren = false;
    button->on(ev::Click, [action = std::move(action)](Event&) { action(); });
}

void navigate(GameShell& shell, Clip* button, std::string label) {
    hover(shell, button);
    GameShell* s = &shell;
    click(button, [s, label = std::move(label)] {
        s->playSnd("clickSnd");
        s->gotoScreen(label);
    });
}

}  // namespace kelvorn::controls
