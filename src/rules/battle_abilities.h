// The battle's four paid abilities as rules (part of rules/battle.h): arming one from its button,
// and what each does once it is applied. The catapult throws half of a hill's warriors one by one
// onto any base, each landing as a blow or a join when its flight ends; the population boom adds
// warriors to an own base at once; the bird's bomb falls on a base that is not the player's and
// kills defenders but never takes it; the carriers fly in one by one, each bringing one warrior.
// The flights are the level's looks; their landings and arrivals are calls on the battle's clock.
#pragma once

#include "rules/battle.h"

namespace kelvorn {

template <BaseHandle Target>
typename Battle<Target>::Arming Battle<Target>::pressAbility(AbilityKind kind) {
    AbilityState& ability = abilities[kind];
    const double price = ability.price;
    if (ability.armed) {
        // The second press takes the arming back: the price returns, the charge stays.
        playSnd("clickSnd");
        money += price;
        events_->report(battle::MoneySpent{-price});
        ability.armed = false;
        return {Arming::Outcome::Cancelled};
    }
    const bool charged = ability.charged();
    if (money > price && charged) {
        playSnd("clickSnd");
        money -= price;
        events_->report(battle::MoneySpent{price});
        ability.armed = true;
        return {Arming::Outcome::Armed};
    }
    playSnd("errorSnd");
    return {Arming::Outcome::Refused, money < price, !charged};
}

template <BaseHandle Target>
void Battle<Target>::catapult(const Target& source, const Target& target) {
    abilities[AbilityKind::Catapult].armed = false;
    abilities[AbilityKind::Catapult].restart();
    if (!source || !target) return;
    events_->report(battle::AbilityUsed{AbilityId::Catapult});

    const double half = source->warriorCount / 2;
    double thrown = 0;
    for (int k = 1; thrown < half; ++k) {
        thrown += 1;
        source->warriorCount -= 1;
        const double rx = spreadDraw();
        const double ry = spreadDraw();
        const double delay = k * ThrowInterval;
        // It lands when its flight ends, shown or not; its throw is heard as it sets out.
        schedule.afterSeconds(delay + ThrowFlight, [this, target] { landThrownAnt(target); });
        schedule.afterSeconds(delay, [this] { playSnd("catapultSnd"); });
        antThrown({source->x() + rx, source->y() + ry}, {target->x(), target->y()}, {rx, ry},
                  delay);
    }
}

template <BaseHandle Target>
void Battle<Target>::landThrownAnt(const Target& target) {
    playSnd("catapultLandSnd");
    if (!target) return;
    // A thrown ant always counts one, whatever the types and whoever leads.
    if (target->ownerCode != owner::Us) {
        target->warriorCount -= 1;
        struck(*target, 1);
    } else {
        target->warriorCount += 1;
    }
    if (target->warriorCount < 0) captureBase(*target, owner::Us);
}

template <BaseHandle Target>
void Battle<Target>::boom(BaseRecord& base) {
    events_->report(battle::AbilityUsed{AbilityId::Boom});
    abilities[AbilityKind::Boom].restart();
    abilities[AbilityKind::Boom].armed = false;
    base.warriorCount += boomWarriors + 1;
    boomed(base);
    playSnd("applySnd");
    if (abilityTutorialRunning(BoomTutorial)) {
        base.warriorCount += TutorialBoomBonus;
        abilityAppliedInTutorial(BoomTutorial);
    }
}

template <BaseHandle Target>
void Battle<Target>::bomb(const Target& target) {
    events_->report(battle::AbilityUsed{AbilityId::Bomber});
    abilities[AbilityKind::Bomber].restart();
    playSnd("birdSnd");
    abilities[AbilityKind::Bomber].armed = false;
    // The bomb starts to fall when the bird is over the target, and strikes as it bursts: the
    // damage falls on this base, whoever holds it by then.
    schedule.afterSeconds(BombDelay, [this, target] {
        bombFuses.light([this, target] {
            const double before = target->warriorCount;
            if (abilityTutorialRunning(BomberTutorial)) {
                target->warriorCount -= TutorialBombDamage;
                abilityAppliedInTutorial(BomberTutorial);
            } else {
                target->warriorCount -= bombDamage;
            }
            playSnd("explosionSnd");
            // A bombed base keeps its owner, with no defenders left at worst.
            if (target->warriorCount < 0) target->warriorCount = 0;
            struck(*target, before - target->warriorCount);
        });
    });
}

template <BaseHandle Target>
void Battle<Target>::reinforce(const Target& target) {
    events_->report(battle::AbilityUsed{AbilityId::Reinforcements});
    playSnd("humSnd");
    abilities[AbilityKind::Reinforcements].armed = false;
    abilities[AbilityKind::Reinforcements].restart();
    // The tutorial's group is kept for the rest of the level.
    if (abilityTutorialRunning(ReinforcementsTutorial)) reinforcementsAmount = TutorialCarriers;

    for (int i = 0; i < reinforcementsAmount; ++i) {
        const double a = spreadDraw();
        const double b = spreadDraw();
        const double delay = CarrierInterval * i;
        const std::uint64_t carrier = ++carriersSent_;
        // It arrives when its flight ends, shown or not, and flies off again.
        schedule.afterSeconds(delay + CarrierFlight, [this, carrier, target] {
            const Point away = carrierArrives(target);
            carrierArrived(carrier, away);
        });
        carrierSent(carrier, {target->x(), target->y()}, {a, b}, delay);
    }
    schedule.afterSeconds(HumRepeat + CarrierInterval * reinforcementsAmount,
                          [this] { playSnd("humSnd"); });
    if (abilityTutorialRunning(ReinforcementsTutorial)) {
        abilityAppliedInTutorial(ReinforcementsTutorial);
    }
}

template <BaseHandle Target>
Point Battle<Target>::carrierArrives(const Target& target) {
    if (target) {
        // A carrier always counts one, whatever the types.
        if (target->ownerCode == owner::Us) {
            target->warriorCount += 1;
        } else {
            target->warriorCount -= 1;
            struck(*target, 1);
        }
        if (target->warriorCount < 0) captureBase(*target, owner::Us);
    }
    // Where it flies off to is drawn whether or not it is shown, so that the game's random
    // numbers run the same.
    const double c = spreadDraw();
    const double d = spreadDraw();
    return {c, d};
}

}  // namespace kelvorn
