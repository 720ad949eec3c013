// What the player sees of combat and capture (the rules are the battle's, rules/battle.h): the
// hit, shield and capture effects that mark what happened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/library.h"
#include "battlefield/entity.h"
#include "battlefield/episode.h"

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

void Episode::baseStruck(Base& base, double taken, bool shielded) {
    if (shielded && base.sceneClip) addShieldEffect(*base.sceneClip);
    showStrike(base, taken);
}

void Episode::baseCaptured(Base& base) {
    base.showOwner();
    if (base.sceneClip) addCaptureEffect(*base.sceneClip);
    showCaptureSweep(base);
}

void Episode::hitBurst(Point at, const std::array<double, 4>& draws) {
    showHitBurst(at, draws);
}

void Episode::addHitEffect(double atX, double atY) {
    std::array<double, 4> draws{};
    for (double& d : draws) d = random().next();
    showHitBurst({atX, atY}, draws);
}

void Episode::showHitBurst(Point at, const std::array<double, 4>& draws) {
    if (!drawn()) return;
    const auto [a, b, c, d] = draws;
    auto hit = art::create("AntHit");
    hit->x = at.x;
    hit->y = at.y;
    addChild(hit);
    hit->x = at.x + HitScatter * (a - b);
    hit->y = at.y + HitScatter * (c - d) - HitLift;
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
