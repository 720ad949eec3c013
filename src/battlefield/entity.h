// The game's animated pieces: the units' looks, capture effects, the bird's shadow and the HUD.
// The common base adds nothing but the names of the children those pieces may carry. The units
// themselves are plain values of the rules.
#pragma once

#include <string>
#include <vector>

#include "battlefield/base.h"
#include "platform/display.h"
#include "rules/march.h"

namespace kelvorn {

class GameEntity : public Clip {
public:
    using Clip::Clip;
    Clip* anim() const { return getChildByName("anim"); }
};

// A warrior on the march as the rules see it, bound for one of the level's bases, and the column
// of one side's warriors.
using Unit = march::Unit<BasePtr>;
using UnitColumn = march::Column<BasePtr>;

}  // namespace kelvorn
