// The catapult's looks: the ants thrown by the battle's rule (rules/battle_abilities.h) fly in
// high arcs with their shadows running along the ground.
#include <cmath>
#include <memory>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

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
    abilityfx::fadeButtonGlow(tweens(), abilityButton(AbilityKind::Catapult), ButtonFadeBlur);
    catapult(baseMain, baseTarget);
}

void Episode::antThrown(Point start, Point target, Point spread, double delay) {
    // The thrown ant is drawn only while the level is drawn; its landing is the rule.
    if (!drawn()) return;
    ClipPtr ant = art::create("KelvornJump1");
    ant->visible = false;
    addChild(ant);

    const double rx = spread.x;
    const double ry = spread.y;
    // The arc rises to or above the top of the level.
    const Point control{(start.x + target.x) / 2 + rx, -std::abs(start.y - target.y) / 2 - ry};
    const Point end{target.x + rx, target.y + ry / LandingSpreadY - LandingLift};

    // The ant shows as it sets out, flies its arc and is gone as it lands.
    ant->x = ant->prevX = start.x;
    ant->y = ant->prevY = start.y;
    TweenOptions flight;
    flight.ease = Ease::CircOutIn;
    flight.delay = delay;
    flight.onComplete = [weak = std::weak_ptr<Clip>(ant)] {
        if (ClipPtr a = weak.lock()) a->removeFromParent();
    };
    tweens().bezier(ant, ThrowFlight, control, end, std::move(flight));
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

    throwShadow(tweens(), *this, ant, start, Point{end.x, end.y + LandingLift}, delay, ThrowFlight,
                GrowTime);
}

}  // namespace kelvorn
