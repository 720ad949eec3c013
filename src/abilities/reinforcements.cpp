// Reinforcements: carriers fly in from beyond the top-left corner of the map onto any base, each
// bringing one warrior that joins an own base or strikes any other, then fly away again.
#include <memory>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr int ReinforcementsTutorial = 6;
constexpr double TutorialCarriers = 5;  // the tutorial's group, kept for the rest of the level
constexpr double Offstage = -100;       // carriers come from and leave for (-100, -100)
constexpr double FlightTime = 2;
constexpr double CarrierInterval = 0.3;
constexpr double HumRepeat = 4;  // the second hum, after this plus the group's spacing
constexpr int AwayFrame = 2;

}  // namespace

void Episode::sendReinforcements(const BasePtr& trg) {
    if (!trg) return;
    // During its tutorial the group goes only where the tutorial points.
    if (abilityTutorialRunning(ReinforcementsTutorial) &&
        !tutorialTakesTarget(ReinforcementsTutorial, *trg))
        return;

    setBasesLit(BaseSet::All, false);
    events().report(battle::AbilityUsed{AbilityId::Reinforcements});
    playSnd("humSnd");
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Reinforcements));
    abilities[AbilityKind::Reinforcements].armed = false;
    abilities[AbilityKind::Reinforcements].restart();
    if (abilityTutorialRunning(ReinforcementsTutorial)) reinforcementsAmount = TutorialCarriers;

    const double targetX = trg->x();
    const double targetY = trg->y();
    for (int i = 0; i < reinforcementsAmount; ++i) {
        // A carrier is drawn only while the level is drawn; its arrival is the rule.
        ClipPtr carrier = drawn() ? art::create("Reinforcments") : nullptr;
        if (carrier) addChild(carrier);
        const double a = abilityfx::spreadOffset(random());
        const double b = abilityfx::spreadOffset(random());
        const double delay = CarrierInterval * i;
        // It arrives when its flight ends, shown or not, and its look flies off from there.
        schedule.afterSeconds(delay + FlightTime, [this, weak = std::weak_ptr<Clip>(carrier), trg] {
            const Point away = carrierArrives(trg);
            if (weak.expired()) return;
            // The look turns away once its flight in has ended, in this frame's tweens.
            tweens().delayedCall(0, [this, weak, away] {
                if (ClipPtr look = weak.lock()) flyCarrierAway(look, away);
            });
        });
        if (!carrier) continue;
        carrier->x = Offstage + b;
        carrier->y = Offstage + a;
        carrier->prevX = carrier->x;
        carrier->prevY = carrier->y;
        TweenOptions in;
        in.ease = Ease::CircOut;
        in.delay = delay;
        tweens().to(carrier, FlightTime, {{Prop::X, targetX + a}, {Prop::Y, targetY + b}},
                    std::move(in));
    }

    schedule.afterSeconds(HumRepeat + CarrierInterval * reinforcementsAmount,
                          [this] { playSnd("humSnd"); });

    if (abilityTutorialRunning(ReinforcementsTutorial) && onAbilityAppliedForTutorial) {
        onAbilityAppliedForTutorial(ReinforcementsTutorial);
    }
}

Point Episode::carrierArrives(const BasePtr& trg) {
    if (trg) {
        // A carrier always counts one, whatever the types.
        if (trg->ownerCode == owner::Us) {
            trg->warriorCount += 1;
        } else {
            trg->warriorCount -= 1;
            struck(*trg, 1);
        }
        if (trg->warriorCount < 0) captureBase(*trg, owner::Us);
    }
    // Where it flies off to is drawn whether or not it is shown, so that the game's random
    // numbers run the same.
    const double c = abilityfx::spreadOffset(random());
    const double d = abilityfx::spreadOffset(random());
    return {c, d};
}

void Episode::flyCarrierAway(const ClipPtr& rnf, Point spread) {
    const double c = spread.x;
    const double d = spread.y;
    rnf->gotoAndStop(AwayFrame);
    TweenOptions away;
    away.ease = Ease::CircIn;
    away.onComplete = [weak = std::weak_ptr<Clip>(rnf)] {
        if (ClipPtr carrier = weak.lock()) carrier->removeFromParent();
    };
    tweens().to(rnf, FlightTime, {{Prop::X, Offstage + c}, {Prop::Y, Offstage + d}},
                std::move(away));
}

}  // namespace kelvorn
