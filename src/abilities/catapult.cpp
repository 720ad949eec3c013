// The catapult: half of an own ground base's warriors thrown one by one in high arcs onto any
// base; each ant that lands strikes or joins the base it falls on.
#include <cmath>
#include <memory>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr double ThrowInterval = 0.2;  // seconds between two ants
constexpr double FlightTime = 2;
constexpr double GrowTime = 1;         // the ant grows for a second, then shrinks for a second
constexpr double TopScale = 3;         // size at the top of the flight
constexpr double LandingLift = 50;     // ants come down this far above the target's position
constexpr double LandingSpreadY = 10;  // the vertical spread shrinks this much at the landing
constexpr double ButtonFadeBlur = 30;
constexpr double ShadowTopScale = 0.55;  // the shadow shrinks as its ant climbs

// The thrown ant's shadow: it runs straight along the ground from the start to the target while
// the ant flies its arc, in step with it, shrinking as the ant climbs, so the throw reads as a
// throw. It is only a look: it takes no pointer and leaves as the ant lands.
void throwShadow(Tweener& tweens, Clip& level, const ClipPtr& ant, Point from, Point to,
                 double delay, double flightTime, double growTime) {
    ClipPtr shadow = art::create("KelvornJump1Shadow");
    shadow->visible = false;
    shadow->x = shadow->prevX = from.x;
    shadow->y = shadow->prevY = from.y;
    level.addChildAt(shadow, level.childIndex(ant.get()));
    TweenOptions along;
    along.ease = Ease::CircOutIn;
    along.delay = delay;
    along.onComplete = [weak = std::weak_ptr<Clip>(shadow)] {
        if (ClipPtr s = weak.lock()) s->removeFromParent();
    };
    tweens.to(shadow, flightTime, {{Prop::X, to.x}, {Prop::Y, to.y}}, std::move(along));
    TweenOptions shrink;
    shrink.delay = delay;
    tweens.to(shadow, growTime, {{Prop::ScaleX, ShadowTopScale}, {Prop::ScaleY, ShadowTopScale}},
              std::move(shrink));
    TweenOptions grow;
    grow.delay = delay + growTime;
    tweens.to(shadow, growTime, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, std::move(grow));
    tweens.delayedCall(delay, [weak = std::weak_ptr<Clip>(shadow)] {
        if (ClipPtr s = weak.lock()) s->visible = true;
    });
}

}  // namespace

void Episode::throwAnts(const BasePtr& baseMain, const BasePtr& baseTarget) {
    abilities[AbilityKind::Catapult].armed = false;
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Catapult), ButtonFadeBlur);
    abilities[AbilityKind::Catapult].restart();
    if (!baseMain || !baseTarget) return;
    events().report(battle::AbilityUsed{AbilityId::Catapult});

    const double half = baseMain->warriorCount / 2;
    const Point target{baseTarget->x(), baseTarget->y()};
    double thrown = 0;
    for (int k = 1; thrown < half; ++k) {
        thrown += 1;
        baseMain->warriorCount -= 1;

        // The thrown ant is drawn only while the level is drawn; its landing is the rule.
        ClipPtr ant;
        if (drawn()) {
            ant = art::create("KelvornJump1");
            ant->visible = false;
            addChild(ant);
        }

        const double rx = abilityfx::spreadOffset(random());
        const double ry = abilityfx::spreadOffset(random());
        const Point start{baseMain->x() + rx, baseMain->y() + ry};
        // The arc rises to or above the top of the level.
        const Point control{(start.x + target.x) / 2 + rx, -std::abs(start.y - target.y) / 2 - ry};
        const Point end{target.x + rx, target.y + ry / LandingSpreadY - LandingLift};
        const double delay = k * ThrowInterval;
        // It lands when its flight ends, shown or not; its throw is heard as it sets out.
        schedule.afterSeconds(delay + FlightTime,
                              [this, baseTarget] { landThrownAnt(baseTarget); });
        schedule.afterSeconds(delay, [this] { playSnd("catapultSnd"); });
        if (!ant) continue;

        // The look: the ant shows as it sets out, flies its arc and is gone as it lands.
        ant->x = ant->prevX = start.x;
        ant->y = ant->prevY = start.y;
        TweenOptions flight;
        flight.ease = Ease::CircOutIn;
        flight.delay = delay;
        flight.onComplete = [weak = std::weak_ptr<Clip>(ant)] {
            if (ClipPtr a = weak.lock()) a->removeFromParent();
        };
        tweens().bezier(ant, FlightTime, control, end, std::move(flight));
        tweens().delayedCall(delay, [weak = std::weak_ptr<Clip>(ant)] {
            if (ClipPtr a = weak.lock()) a->visible = true;
        });

        // Facing: the art faces right; an ant flying left is mirrored.
        const double d = start.x > target.x ? -1 : 1;
        ant->scaleX = d;

        TweenOptions grow;
        grow.delay = delay;
        tweens().to(ant, GrowTime, {{Prop::ScaleX, TopScale * d}, {Prop::ScaleY, TopScale}},
                    std::move(grow));
        TweenOptions shrink;
        shrink.delay = GrowTime + delay;
        tweens().to(ant, GrowTime, {{Prop::ScaleX, d}, {Prop::ScaleY, 1}}, std::move(shrink));

        throwShadow(tweens(), *this, ant, start, Point{end.x, end.y + LandingLift}, delay,
                    FlightTime, GrowTime);
    }
}

void Episode::landThrownAnt(const BasePtr& target) {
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

}  // namespace kelvorn
