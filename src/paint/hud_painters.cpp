// The battle HUD: the menu button, the coin and the money counter, the four ability buttons with
// their cooldown and price tags, and the pause, win and lose windows with their buttons. Text
// that the game changes (labels, counts, prices) comes from the text fields above these
// pictures; the fixed titles are part of the pictures.
#include "paint/hud_painters_internal.h"
#include "paint/painter_groups.h"

namespace kelvorn::paint {

void registerHudPainters() {
    registerHudButtonPainters();
    registerHudWindowPainters();
    registerHudCounterPainters();
    registerHudAbilityPainters();
}

}  // namespace kelvorn::paint
