// The reinforcements' looks: the carriers of the battle's rule (rules/battle_abilities.h) fly in
// from beyond the top-left corner of the map onto their base, then fly away again.
#include <memory>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr double Offstage = -100;  // carriers come from and leave for (-100, -100)
constexpr int AwayFrame = 2;

}  // namespace

void Episode::sendReinforcements(const BasePtr& trg) {
    if (!trg) return;
    // During its tutorial the group goes only where the tutorial points.
    if (abilityTutorialRunning(ReinforcementsTutorial) &&
        !tutorialTakesTarget(ReinforcementsTutorial, *trg))
        return;
    setBasesLit(BaseSet::All, false);
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Reinforcements));
    reinforce(trg);
}

void Episode::carrierSent(std::uint64_t carrier, Point target, Point spread, double delay) {
    // A carrier is drawn only while the level is drawn; its arrival is the rule.
    if (!drawn()) return;
    ClipPtr look = art::create("Reinforcments");
    addChild(look);
    const double a = spread.x;
    const double b = spread.y;
    look->x = Offstage + b;
    look->y = Offstage + a;
    look->prevX = look->x;
    look->prevY = look->y;
    TweenOptions in;
    in.ease = Ease::CircOut;
    in.delay = delay;
    tweens().to(look, CarrierFlight, {{Prop::X, target.x + a}, {Prop::Y, target.y + b}},
                std::move(in));
    carrierLooks_[carrier] = look;
}

void Episode::carrierArrived(std::uint64_t carrier, Point away) {
    const auto it = carrierLooks_.find(carrier);
    if (it == carrierLooks_.end()) return;
    std::weak_ptr<Clip> weak = it->second;
    carrierLooks_.erase(it);
    if (weak.expired()) return;
    // The look turns away once its flight in has ended, in this frame's tweens, unless the level
    // is gone by then (a level held by a shared pointer is held weakly).
    std::weak_ptr<Clip> self = weak_from_this();
    const bool shared = !self.expired();
    tweens().delayedCall(0, [this, self, shared, weak, away] {
        if (shared && self.expired()) return;
        if (ClipPtr look = weak.lock()) flyCarrierAway(look, away);
    });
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
    tweens().to(rnf, CarrierFlight, {{Prop::X, Offstage + c}, {Prop::Y, Offstage + d}},
                std::move(away));
}

}  // namespace kelvorn
