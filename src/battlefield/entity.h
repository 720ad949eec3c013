// The game's animated pieces that carry behaviour: units, capture effects, the bird's shadow and
// the HUD. The common base adds nothing but the names of the children those pieces may carry.
#pragma once

#include <string>
#include <vector>

#include "battlefield/base.h"
#include "platform/display.h"
#include "platform/tween.h"

namespace kelvorn {

class GameEntity : public Clip {
public:
    using Clip::Clip;
    Clip* anim() const { return getChildByName("anim"); }
};

// A warrior on the march: one of the nine unit clips, with the fields the movement step needs.
class Unit final : public GameEntity {
public:
    using GameEntity::GameEntity;

    // What each movement step reads sits together on one cache line (the position and the
    // visibility are on one of the clip's own).
    alignas(64) std::vector<Point> pathArray;
    double speed = 0;  // pixels per frame
    int point_to_reach = 1;
    bool firstDude = false;  // the leader of a ground group
    std::string type;        // the type of the base it came from
    BasePtr baseTarget;
    std::string ownerCode;  // opponent units only; a player unit leaves it empty and counts as "us"
    TweenHandle tween;      // opponent units: the pending call that makes the unit appear

    // Asks for the memory the next movement step of this unit reads.
    void prefetchForMove() const {
        __builtin_prefetch(&x);
        __builtin_prefetch(&pathArray);
    }

    // The owner the rules see: "us" for the player's units.
    std::string_view owner() const {
        return ownerCode.empty() ? owner::us : std::string_view(ownerCode);
    }
};

using UnitPtr = std::shared_ptr<Unit>;

}  // namespace kelvorn
