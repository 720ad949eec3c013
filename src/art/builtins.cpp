/*
 * Runs the clip groups' registrations in turn; a name used by two groups keeps the later group's
 * builder.
 */
#include "art/builtins.h"

namespace kelvorn::art {

void registerBuiltinClips() {
    registerBaseClips();
    registerUnitClips();
    registerEffectClips();
    registerHudClips();
    registerAbilityClips();
    registerShellClips();
    registerTutorialClips();
    registerLevelClips();
    registerSettingsClips();
    registerStatsClips();
}

}  // namespace kelvorn::art
