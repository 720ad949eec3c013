// The population boom: a burst of new warriors in one of the player's bases, at once and past its
// cap, with a short effect behind and in front of the anthill.
#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr int BoomTutorial = 7;
constexpr double TutorialBonus = 3;  // the boom tutorial adds this many on top

}  // namespace

void Episode::applyBoom(const BasePtr& base) {
    if (!base) return;
    // During its tutorial the boom goes only where the tutorial points.
    if (abilityTutorialRunning(BoomTutorial) && !tutorialTakesTarget(BoomTutorial, *base)) return;

    setBasesLit(BaseSet::Own, false);
    events().report(battle::AbilityUsed{AbilityId::Boom});
    abilities[AbilityKind::Boom].restart();
    abilities[AbilityKind::Boom].armed = false;
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Boom));

    base->warriorCount += boomWarriors + 1;
    if (base->sceneClip) addBoomEffect(*base->sceneClip);
    playSnd("applySnd");

    if (abilityTutorialRunning(BoomTutorial)) {
        base->warriorCount += TutorialBonus;
        if (onAbilityAppliedForTutorial) onAbilityAppliedForTutorial(BoomTutorial);
    }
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
