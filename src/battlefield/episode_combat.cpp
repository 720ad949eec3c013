// Combat and capture: a unit that reaches its target joins it or strikes it, a base that falls
// below zero changes hands, and the hit, shield and capture effects mark what happened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/library.h"
#include "battlefield/entity.h"
#include "battlefield/episode.h"
#include "rules/arrival.h"

namespace kelvorn {

namespace {

// The hit burst lands up to this far to either side and this much above the base.
constexpr double HitScatter = 70;
constexpr double HitLift = 25;
constexpr double ShieldLift = 50;
constexpr double ShieldScale = 1.3;
constexpr int ShieldStartFrame = 2;

// Where the anthill art sits inside a base clip.
Point artPosition(const Clip& baseClip) {
    if (const Clip* art = baseClip.getChildByName("base")) return {art->x, art->y};
    return {};
}

}  // namespace

void Episode::resolveArrival(const Unit& unit) {
    // What the arrival needs is read first: the unit is not looked at again.
    const BasePtr target = unit.target;
    if (!target) return;
    Base& base = *target;
    const std::string_view who = ownerIdName(unit.owner);
    const combat::Arrival arrival =
        combat::resolveArrival({.warriors = base.warriorCount,
                                .sameOwner = base.ownerCode == who,
                                .sameType = unit.fromAir == (base.type == basetype::air),
                                .leader = unit.leader});
    if (arrival.kind == combat::Arrival::Kind::Joined) {
        base.warriorCount = arrival.afterBlow;
    } else {
        playSnd("sndHit");
        if (arrival.kind == combat::Arrival::Kind::Shielded) {
            if (base.sceneClip) addShieldEffect(*base.sceneClip);
        } else {
            base.warriorCount = arrival.afterBlow;
        }
        showStrike(base, arrival.taken);
        reportStrike(base, arrival.taken);
        if (arrival.unitLost) {
            events_->report(battle::UnitLost{unit.owner});
        }
    }
    if (arrival.captured) captureBase(base, who);
    addHitEffect(base.x(), base.y());
}

void Episode::removePlayerUnit(std::size_t index) {
    removeUnit(playerUnits, playerLooks_, index);
}

void Episode::removeOpponentUnit(std::size_t index) {
    removeUnit(opponentUnits, opponentLooks_, index);
}

void Episode::removeUnit(UnitColumn& units, UnitLooks& looks, std::size_t index) {
    if (index >= units.size()) return;
    const std::uint64_t id = units[index].id;
    resolveArrival(units[index]);
    // The arrival never touches the columns, but the unit goes by its id rather than trust that.
    units.remove(id);
    looks.remove(id);
}

void Episode::reportStrike(const Base& base, double taken) {
    events_->report(battle::Struck{base.baseName, taken});
}

void Episode::captureBase(Base& base, std::string_view who) {
    events_->report(battle::Captured{base.baseName,
                                     ownerIdFromName(base.ownerCode).value_or(OwnerId::Neutral),
                                     ownerIdFromName(who).value_or(OwnerId::Neutral)});
    playSnd("captureSnd");
    base.ownerCode = std::string(who);
    base.showOwner();
    base.warriorCount = combat::warriorsAfterCapture(base.warriorCount);
    if (base.sceneClip) addCaptureEffect(*base.sceneClip);
    showCaptureSweep(base);
}

void Episode::addHitEffect(double atX, double atY) {
    const double a = random().next();
    const double b = random().next();
    const double c = random().next();
    const double d = random().next();
    if (!drawn()) return;
    auto hit = art::create("AntHit");
    hit->x = atX;
    hit->y = atY;
    addChild(hit);
    hit->x = atX + HitScatter * (a - b);
    hit->y = atY + HitScatter * (c - d) - HitLift;
    hit->prevX = hit->x;
    hit->prevY = hit->y;
}

void Episode::addShieldEffect(Clip& baseClip) {
    if (!drawn()) return;
    auto shield = art::create("ShieldEffect");
    baseClip.addChild(shield);
    shield->gotoAndPlay(ShieldStartFrame);
    shield->scaleX = ShieldScale;
    shield->scaleY = ShieldScale;
    const Point at = artPosition(baseClip);
    shield->x = at.x;
    shield->y = at.y - ShieldLift;
}

void Episode::addCaptureEffect(Clip& baseClip) {
    if (!drawn()) return;
    auto back = art::create<GameEntity>("CaptureEffect2");
    baseClip.addChildAt(back, 0);
    back->x = 0;
    back->y = 0;
    auto front = art::create<GameEntity>("CaptureEffect1");
    const Point at = artPosition(baseClip);
    front->x = at.x;
    front->y = at.y;
    baseClip.addChild(front);
}

}  // namespace kelvorn
