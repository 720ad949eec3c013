/*
 * Gives screen buttons their shared behaviour: the hover effect, a click action and the move to
 * another screen. navigate() is made from the other two. A null button is passed over, so a caller
 * can hand on a name lookup without testing it.
 */
#include "shell/screen_controls.h"

#include <utility>

#include "shell/hover_effect.h"
#include "shell/main_class.h"

namespace kelvorn::controls {

void hover(MainClass& shell, Clip* button, bool settleOnOut) {
    if (button == nullptr) return;
    MainClass* s = &shell;
    button->on(ev::MouseOver, [s, button](Event&) { s->onOverEffect(button); });
    if (settleOnOut) {
        button->on(ev::MouseOut,
                   [s, button](Event&) { hoverOut(s->services().runtime.tweens, *button); });
    }
}

void click(Clip* button, std::function<void()> action) {
    // Calling an empty std::function would throw, so without an action the button stays unwired.
    if (button == nullptr || !action) return;
    button->buttonMode = true;
    button->mouseChildren = false;
    button->on(ev::Click, [action = std::move(action)](Event&) { action(); });
}

void navigate(MainClass& shell, Clip* button, std::string label) {
    hover(shell, button);
    MainClass* s = &shell;
    click(button, [s, label = std::move(label)] {
        s->playSnd("clickSnd");
        s->gotoScreen(label);
    });
}

}  // namespace kelvorn::controls
