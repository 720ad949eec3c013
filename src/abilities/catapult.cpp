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

}  // namespace

void Episode::launchAnts(const BasePtr& baseMain, const BasePtr& baseTarget) {
    readyForLaunch = false;
    abilityfx::fadeButtonGlow(tweens(), hud() != nullptr ? hud()->useCatapultBtn() : nullptr,
                              ButtonFadeBlur);
    catapCurTime = 0;
    if (!baseMain || !baseTarget) return;

    const double half = baseMain->warriorNumber / 2;
    const Point target{baseTarget->x(), baseTarget->y()};
    std::weak_ptr<Clip> self = weak_from_this();
    double thrown = 0;
    for (int k = 1; thrown < half; ++k) {
        thrown += 1;
        baseMain->warriorNumber -= 1;

        ClipPtr ant = art::create("KelvornJump1");
        ant->visible = false;
        addChild(ant);

        const double rx = abilityfx::spreadOffset(random());
        const double ry = abilityfx::spreadOffset(random());
        const Point start{baseMain->x() + rx, baseMain->y() + ry};
        ant->x = start.x;
        ant->y = start.y;
        ant->prevX = start.x;
        ant->prevY = start.y;

        // The arc rises to or above the top of the level.
        const Point control{(start.x + target.x) / 2 + rx, -std::abs(start.y - target.y) / 2 - ry};
        const Point end{target.x + rx, target.y + ry / LandingSpreadY - LandingLift};
        const double delay = k * ThrowInterval;
        TweenOptions flight;
        flight.ease = Ease::CircOutIn;
        flight.delay = delay;
        flight.onComplete = [self, weakAnt = std::weak_ptr<Clip>(ant), baseTarget] {
            ClipPtr episode = self.lock();
            if (!episode) return;
            static_cast<Episode&>(*episode).cutapultsLand(weakAnt.lock(), baseTarget);
        };
        tweens().bezier(ant, FlightTime, control, end, std::move(flight));

        tweens().delayedCall(delay, [self, weakAnt = std::weak_ptr<Clip>(ant)] {
            ClipPtr episode = self.lock();
            if (!episode) return;
            if (ClipPtr a = weakAnt.lock()) a->visible = true;
            static_cast<Episode&>(*episode).playSnd("catapultSnd");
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
    }
}

void Episode::cutapultsLand(const ClipPtr& ant, const BasePtr& target) {
    playSnd("catapultLandSnd");
    if (ant) ant->removeFromParent();
    if (!target) return;
    // A thrown ant always counts one, whatever the types and whoever leads.
    if (target->whos != owner::us) {
        target->warriorNumber -= 1;
    } else {
        target->warriorNumber += 1;
    }
    if (target->warriorNumber < 0) captureBase(*target, owner::us);
}

}  // namespace kelvorn
