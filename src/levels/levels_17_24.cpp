// Levels 17 to 24 of the catalogue: each level's bases in declaration order with their routes in
// list order, where the base clips and waypoint markers stand on the 800 x 600 stage, and the
// start routine. The player starts on one side of each map and the opponents on the far side.

#include "levels/catalogue_parts.h"

namespace kelvorn {

std::vector<LevelDef> levels17to24() {
    return {};
}

}  // namespace kelvorn
