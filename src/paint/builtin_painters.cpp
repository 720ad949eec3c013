// The list of painter groups; each group registers the painters of one family of clips.
#include "paint/painter.h"
#include "paint/painter_groups.h"

namespace kelvorn::paint {

void registerBuiltinPainters() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPainter("text", paintText);
    registerPainter("displayText", paintDisplayText);
    registerBasePainters();
    registerUnitPainters();
    registerEffectPainters();
    registerHudPainters();
    registerAbilityPainters();
    registerLevelPainters();
    registerShellPainters();
    registerTutorialPainters();
    registerSettingsPainters();
    registerStatsPainters();
}

}  // namespace kelvorn::paint
