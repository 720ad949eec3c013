// The population boom: a burst of new warriors in one of the player's bases, at once and past its
// cap, with a short effect behind and in front of the anthill.
#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

void Episode::applyBoom(const BasePtr& base) {
    if (!base) return;
    // During its tutorial the boom goes only where the tutorial points.
    if (abilityTutorialRunning(BoomTutorial) && !tutorialTakesTarget(BoomTutorial, *base)) return;
    setBasesLit(BaseSet::Own, false);
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Boom));
    boom(*base);
}

void Episode::boomed(Base& base) {
    if (base.sceneClip) addBoomEffect(*base.sceneClip);
}

void Episode::abilityAppliedInTutorial(int tutorial) {
    if (onAbilityAppliedForTutorial) onAbilityAppliedForTutorial(tutorial);
}

void Episode::addBoomEffect(Clip& baseClip) {
    ClipPtr behind = art::create<GameEntity>("LoveEffect1");
    ClipPtr front = art::create<GameEntity>("LoveEffect2");
    behind->x = 0;
    behind->y = 0;
    baseClip.addChildAt(behind, 0);
    if (const Clip* look = baseClip.getChildByName("base")) {
        front->x = look->x;
        front->y = look->y;
    }
    baseClip.addChild(front);
}

}  // namespace kelvorn
