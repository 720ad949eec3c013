// The catalogue is assembled from three groups of level records, each defined in its own file.
#pragma once

#include <vector>

#include "levels/level_def.h"

namespace kelvorn {

std::vector<LevelDef> levels0to8();
std::vector<LevelDef> levels9to16();
std::vector<LevelDef> levels17to24();

}  // namespace kelvorn
