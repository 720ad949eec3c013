#include "battlefield/level_decorations.h"

#include <algorithm>
#include <string>

#include "art/library.h"
#include "levels/decorations.h"

namespace kelvorn {

namespace {

// Just above the ground: the water lies under everything that stands on the map.
constexpr int WaterLayer = 1;

bool hasMineCoins(const LevelDef& def, const BaseDef& base) {
    return def.index >= decor::MineAnimFirstLevel && base.increment == 0;
}

// The coin animation beside every mine from level 5 on. The tutorial levels (0 to 4) have none:
// their tutorials count out the money for the one purchase each asks for.
void addMineAnimations(Clip& scene, const LevelDef& def) {
    for (const BaseDef& base : def.bases) {
        if (!hasMineCoins(def, base)) continue;
        const Point centre = positionOf(def, base.name);
        auto anim = art::create("anim_mine_increment");
        anim->name = "mineAnim_" + base.name;
        anim->x = std::clamp(centre.x + decor::MineAnimOffset.x, decor::MineAnimMargin,
                             Stage::Width - decor::MineAnimMargin);
        anim->y = std::clamp(centre.y + decor::MineAnimOffset.y, decor::MineAnimMargin,
                             Stage::Height - decor::MineAnimMargin);
        scene.addChild(anim);
    }
}

void addWaterGlitter(Clip& scene, const LevelDef& def) {
    if (def.index != decor::WaterLevelIndex) return;
    auto glitter = art::create(decor::Level11Water.name);
    glitter->name = "waterGlitter";
    glitter->x = decor::Level11Water.x;
    glitter->y = decor::Level11Water.y;
    scene.addChildAt(glitter, WaterLayer);
}

}  // namespace

unsigned mineCoinCount(const LevelDef& def) {
    unsigned count = 0;
    for (const BaseDef& base : def.bases) count += hasMineCoins(def, base) ? 1 : 0;
    return count;
}

void addLevelDecorations(Clip& scene, const LevelDef& def) {
    addWaterGlitter(scene, def);
    addMineAnimations(scene, def);
}

}  // namespace kelvorn
