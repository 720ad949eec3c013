// Levels as data: each level's bases in declaration order, each base's routes in list order, the
// positions of its base clips and waypoint markers on the 800 x 600 stage, and its start routine.
// The episode builds a level scene from one of these records; nothing here knows the rules.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace kelvorn {

// Stage areas that the HUD's controls cover (x, y, w, h): the money counter and the speed button
// top left, the mute and menu buttons top right, the four ability buttons bottom left. A base's
// picture (a circle of `BaseRadius` around its centre) stays inside the stage and clear of all
// three.
struct StageRect {
    double x, y, w, h;
};
inline constexpr std::array<StageRect, 3> HudAreas{
    StageRect{0, 0, 284, 56}, StageRect{688, 0, 112, 64}, StageRect{0, 528, 310, 72}};
inline constexpr double BaseRadius = 32;
inline constexpr double MinBaseDistance = 110;  // between base centres
inline constexpr double RouteClearance = 40;    // a route keeps this far from bases not on it

// One outgoing route: the target base and the markers walked on the way, in walking order. The
// route as the game walks it is the own base's clip, these markers, then the target's clip.
struct RouteDef {
    std::string target;                // "base2"
    std::vector<std::string> markers;  // "pnt5", "pnt6", ... (empty: a direct route)
};

// One `addNewBase` call, with the values as declared.
struct BaseDef {
    std::string name;  // "base3"; also the base clip's name
    std::string type;  // "ground" or "air"
    double warriors = 0;
    double cap = 0;
    std::string owner;     // "us", "neutral", "enemy1" or "enemy2"
    double increment = 0;  // 0 marks a mine
    std::vector<RouteDef> routes;
};

struct NamedPoint {
    std::string name;
    Point pos;
};

// One call of a level's start routine, which runs after `startScene()` in this order.
struct StartStep {
    enum class Kind { Action, ShowTutorial, HideBonuses, StartUpdateAI };
    Kind kind;
    double arg = 0;  // tutorial number, bonus number (0 hides all), or the AI period in seconds
};

struct LevelDef {
    int index = 0;           // registry index, 0..24
    std::string sceneClass;  // "Scene1_0"
    std::string nam;         // "level0"
    std::string type = "first";
    double money = 0;                         // the player's money at the start
    std::vector<BaseDef> bases;               // declaration order
    std::vector<NamedPoint> basePositions;    // centre of each base clip, by base name
    std::vector<NamedPoint> markerPositions;  // each marker "pntN" used by the level
    std::vector<StartStep> start;             // after startScene()
};

// The 25 levels in registry order. Levels whose bases are not yet defined have empty `bases`.
const std::vector<LevelDef>& levelCatalogue();

// Helpers for level tables.
const BaseDef* findBase(const LevelDef& level, std::string_view name);
Point positionOf(const LevelDef& level, std::string_view clipName);  // base or marker

}  // namespace kelvorn
