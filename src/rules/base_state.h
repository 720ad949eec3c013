// What the rules know of a base (an anthill): its name, type and owner, its warriors, which grow
// by its increment every frame up to its cap, and whether it is a mine. The level's base record
// adds the clip that shows it and the routes that leave it.
#pragma once

#include <string>
#include <string_view>

namespace kelvorn {

// The owners' codes and the bases' types, as the level data and the console spell them.
namespace owner {
inline constexpr std::string_view Us = "us";
inline constexpr std::string_view Neutral = "neutral";
inline constexpr std::string_view Enemy1 = "enemy1";
inline constexpr std::string_view Enemy2 = "enemy2";
// Spelt out, so that the checks the frame update makes for every base cost no string compare.
inline bool isEnemy(std::string_view who) {
    return who.size() == 6 && who[0] == 'e' && who[1] == 'n' && who[2] == 'e' && who[3] == 'm' &&
           who[4] == 'y' && (who[5] == '1' || who[5] == '2');
}
inline bool isUs(std::string_view who) {
    return who.size() == 2 && who[0] == 'u' && who[1] == 's';
}
}  // namespace owner
namespace basetype {
inline constexpr std::string_view Ground = "ground";
inline constexpr std::string_view Air = "air";
}  // namespace basetype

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
