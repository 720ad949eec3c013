#include "levels/level_decorations.h"

#include <algorithm>
#include <string>

#include "art/library.h"
#include "levels/decorations.h"

namespace kelvorn {

namespace {

// Just above the ground: the water lies under everything that stands on the map.
constexpr int WaterLayer = 1;

// The money animation beside every mine (a base of growth 0) from level 5 on. Its timeline pays
// the player on its own: 1 money as it starts and a tick of income twice every loop, whoever
// holds the mine and also while the level is paused. The tutorial levels (0 to 4) have none:
// their tutorials count out the money for the one purchase each asks for.
void addMineAnimations(Clip& scene, const LevelDef& def) {
    if (def.index < decor::MineAnimFirstLevel) return;
    for (const BaseDef& base : def.bases) {
        if (base.increment != 0) continue;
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

void addLevelDecorations(Clip& scene, const LevelDef& def) {
    addWaterGlitter(scene, def);
    addMineAnimations(scene, def);
}

}  // namespace kelvorn
