// The bird bomber: a bird's shadow crosses the map and its bomb kills defenders of one base that
// is not the player's. The bomb never takes the base.
#include <memory>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr int BomberTutorial = 9;
constexpr double TutorialDamage = 6;  // the bomber tutorial's bomb kills exactly this many
constexpr double BombDelay = 0.7;     // the bomb shows and falls this long after the press
constexpr int BombFallFrame = 2;

}  // namespace

void Episode::sendBird(const BasePtr& trg) {
    if (!trg) return;
    // During its tutorial the bird goes only where the tutorial points.
    if (abilityTutorialRunning(BomberTutorial) && !tutorialTakesTarget(BomberTutorial, *trg))
        return;

    setBasesLit(BaseSet::NotOwn, false);
    events().report(battle::AbilityUsed{AbilityId::Bomber});

    // The bird and its bomb are drawn only while the level is drawn; the strike is the rule.
    if (drawn()) {
        bird = art::create<GameEntity>("BirdShadow");
        bird->x = 0;
        bird->y = trg->y();
        bird->prevX = bird->x;
        bird->prevY = bird->y;
        addChild(bird);
        bird->play();
    }

    // The damage falls on this base, whoever holds it by then.
    std::weak_ptr<Clip> self = weak_from_this();
    auto strike = [self, trg] {
        ClipPtr episode = self.lock();
        if (!episode) return;
        auto& ep = static_cast<Episode&>(*episode);
        const double before = trg->warriorCount;
        if (ep.abilityTutorialRunning(BomberTutorial)) {
            trg->warriorCount -= TutorialDamage;
            if (ep.onAbilityAppliedForTutorial) ep.onAbilityAppliedForTutorial(BomberTutorial);
        } else {
            trg->warriorCount -= ep.bombDamage;
        }
        ep.playSnd("explosionSnd");
        // A bombed base keeps its owner, with no defenders left at worst.
        if (trg->warriorCount < 0) trg->warriorCount = 0;
        ep.struck(*trg, before - trg->warriorCount);
    };

    ClipPtr bomb;
    if (drawn()) {
        bomb = art::create("BirdBomb");
        birdBomb = bomb;
    }
    abilities[AbilityKind::Bomber].restart();
    if (bomb) {
        addChild(bomb);
        bomb->gotoAndStop(1);
        bomb->x = trg->x();
        bomb->y = trg->y();
        bomb->prevX = bomb->x;
        bomb->prevY = bomb->y;
        bomb->visible = false;
    }

    playSnd("birdSnd");

    abilities[AbilityKind::Bomber].armed = false;
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Bomber));

    // The bomb starts to fall when the bird is over the target; it strikes as it bursts.
    schedule.afterSeconds(BombDelay, [this, strike = std::move(strike)]() mutable {
        bombFuses_.light(std::move(strike));
    });
    if (bomb) {
        tweens().delayedCall(BombDelay, [weak = std::weak_ptr<Clip>(bomb)] {
            if (ClipPtr b = weak.lock()) {
                b->visible = true;
                b->gotoAndPlay(BombFallFrame);
            }
        });
    }
}

}  // namespace kelvorn
