// What the rules know of a base (an anthill): its name, type and owner, its warriors, which grow
// by its increment every frame up to its cap, and whether it is a mine. The level's base record
// adds the clip that shows it and the routes that leave it.
#pragma once

#include <string>

namespace kelvorn {

struct BaseState {
    std::string baseName;
    std::string type;  // "ground" or "air"
    double warriorCount = 0;
    double warriorCap = 0;
    double increment = 0;   // per frame; 0 makes the base a mine
    std::string ownerCode;  // "us", "neutral", "enemy1" or "enemy2"
    bool mine = false;
    bool canUse = true;
};

}  // namespace kelvorn
