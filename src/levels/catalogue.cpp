// The registry of the 25 levels, assembled once from the three groups of level records, and the
// look-ups that level tables need.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "levels/catalogue_parts.h"

namespace kelvorn {
namespace {

std::vector<LevelDef> assembleCatalogue() {
    std::vector<LevelDef> all;
    for (auto part : {levels0to8, levels9to16, levels17to24}) {
        for (LevelDef& level : part()) all.push_back(std::move(level));
    }
    // The registry index of a level is its position; a group that skipped or repeated a level
    // would shift every later level onto the wrong scene.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].index != int(i)) {
            throw std::logic_error("[GameLevel] : levelCatalogue : level " +
                                   std::to_string(all[i].index) + " stands at index " +
                                   std::to_string(i) + ".");
        }
    }
    return all;
}

}  // namespace

const std::vector<LevelDef>& levelCatalogue() {
    static const std::vector<LevelDef> catalogue = assembleCatalogue();
    return catalogue;
}

const BaseDef* findBase(const LevelDef& level, std::string_view name) {
    for (const BaseDef& base : level.bases) {
        if (base.name == name) return &base;
    }
    return nullptr;
}

Point positionOf(const LevelDef& level, std::string_view clipName) {
    for (const NamedPoint& p : level.basePositions) {
        if (p.name == clipName) return p.pos;
    }
    for (const NamedPoint& p : level.markerPositions) {
        if (p.name == clipName) return p.pos;
    }
    return Point{};
}

}  // namespace kelvorn
