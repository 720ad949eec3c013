// The map while a command from a ground base is open: everything dims but the pressed base's own
// trails, lit and marked with the way they go, and the bases they reach, ringed.
#pragma once

#include "levels/level_def.h"
#include "paint/painter.h"

namespace kelvorn::paint {

void paintRouteFocus(const PaintContext& ctx, const LevelDef& def, const BaseDef& source,
                     bool dense);

}  // namespace kelvorn::paint
