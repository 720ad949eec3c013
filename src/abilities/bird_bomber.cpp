// The bird bomber's looks: a bird's shadow crosses the map and its bomb falls on the base the
// battle's rule strikes (rules/battle_abilities.h).
#include <memory>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr int BombFallFrame = 2;

}  // namespace

void Episode::sendBird(const BasePtr& trg) {
    if (!trg) return;
    // During its tutorial the bird goes only where the tutorial points.
    if (abilityTutorialRunning(BomberTutorial) && !tutorialTakesTarget(BomberTutorial, *trg))
        return;

    setBasesLit(BaseSet::NotOwn, false);

    // The bird and its bomb are drawn only while the level is drawn; the strike is the rule.
    ClipPtr bombLook;
    if (drawn()) {
        bird = art::create<GameEntity>("BirdShadow");
        bird->x = 0;
        bird->y = trg->y();
        bird->prevX = bird->x;
        bird->prevY = bird->y;
        addChild(bird);
        bird->play();
        bombLook = art::create("BirdBomb");
        birdBomb = bombLook;
        addChild(bombLook);
        bombLook->gotoAndStop(1);
        bombLook->x = trg->x();
        bombLook->y = trg->y();
        bombLook->prevX = bombLook->x;
        bombLook->prevY = bombLook->y;
        bombLook->visible = false;
    }

    bomb(trg);
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Bomber));
    // The bomb shows and falls as the battle starts its fuse.
    if (bombLook) {
        tweens().delayedCall(BombDelay, [weak = std::weak_ptr<Clip>(bombLook)] {
            if (ClipPtr b = weak.lock()) {
                b->visible = true;
                b->gotoAndPlay(BombFallFrame);
            }
        });
    }
}

}  // namespace kelvorn
