// How a blow and a capture show on the hill, for the player's eye only: a struck hill squashes
// for a few frames and the warriors it lost float up over it ("−1"); a captured hill has its new
// owner's colour swept over it. Nothing here changes a count or an owner, runs between the rules'
// steps or draws on the game's random numbers, and none of these clips takes the pointer. The
// screen itself keeps still.
#include <cmath>
#include <cstdio>
#include <string>

#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// The number pops up beside the hill's top, on the right, clear of the leader's shield above it.
constexpr double NumberSide = 32;
constexpr double NumberLift = 18;
constexpr int NumberMergeFrames = 12;  // a blow this soon after the last adds to its number

std::string lossText(double taken) {
    char buf[32];
    if (std::abs(taken - std::round(taken)) < 1e-9) {
        std::snprintf(buf, sizeof buf, "\u2212%.0f", taken);
    } else {
        std::snprintf(buf, sizeof buf, "\u2212%.1f", taken);
    }
    return buf;
}

}  // namespace

void Episode::showStrike(Base& base, double taken) {
    if (!base.sceneClip || !drawn()) return;
    Clip& hill = *base.sceneClip;
    if (ClipPtr squash = hill.childPtr("hillHit")) {
        squash->gotoAndPlay(1);
    } else {
        ClipPtr fresh = art::create("HillHit");
        fresh->name = "hillHit";
        hill.addChild(fresh);
    }
    if (!(taken > 0)) return;

    std::erase_if(hitNumbers_, [](const HitNumber& n) { return n.clip.expired(); });
    for (HitNumber& n : hitNumbers_) {
        ClipPtr shown = n.clip.lock();
        if (n.base != base.baseName || !shown || shown->currentFrame() > NumberMergeFrames)
            continue;
        n.total += taken;
        shown->text = lossText(n.total);
        shown->gotoAndPlay(1);
        return;
    }
    ClipPtr number = art::create("HitNumber");
    number->name = "hitNumber";
    number->text = lossText(taken);
    number->x = number->prevX = base.x() + NumberSide;
    number->y = number->prevY = base.y() - NumberLift;
    addChild(number);
    hitNumbers_.push_back({base.baseName, number, taken});
}

void Episode::showCaptureSweep(Base& base) {
    if (!base.sceneClip || !drawn()) return;
    ClipPtr sweep = art::create("CaptureSweep");
    sweep->name = "captureSweep";
    sweep->art = "CaptureSweep:" + base.ownerCode;
    // Right over the hill's picture: under its count and the capture's own flash on top.
    const Clip* look = base.sceneClip->getChildByName("base");
    if (look != nullptr) {
        sweep->x = look->x;
        sweep->y = look->y;
    }
    base.sceneClip->addChildAt(sweep, look != nullptr ? base.sceneClip->childIndex(look) + 1 : 0);
}

}  // namespace kelvorn
