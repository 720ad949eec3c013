// Levels 9 to 16 of the catalogue: each level's bases in declaration order with their routes in
// list order, where the base clips and waypoint markers stand on the 800 x 600 stage, and the
// start routine. The player starts on one side of each map and the opponents on the far side.

#include <string>
#include <utility>
#include <vector>

#include "levels/catalogue_parts.h"

namespace kelvorn {
namespace {

RouteDef to(std::string target, std::vector<std::string> markers = {}) {
    return RouteDef{std::move(target), std::move(markers)};
}

BaseDef makeBase(std::string name, std::string type, double warriors, double cap, std::string owner,
                 double increment, std::vector<RouteDef> routes) {
    BaseDef base;
    base.name = std::move(name);
    base.type = std::move(type);
    base.warriors = warriors;
    base.cap = cap;
    base.owner = std::move(owner);
    base.increment = increment;
    base.routes = std::move(routes);
    return base;
}

BaseDef ground(std::string name, double warriors, double cap, std::string owner, double increment,
               std::vector<RouteDef> routes) {
    return makeBase(std::move(name), "ground", warriors, cap, std::move(owner), increment,
                    std::move(routes));
}

// Air bases have no routes: their warriors fly straight to any base.
BaseDef air(std::string name, double warriors, double cap, std::string owner, double increment) {
    return makeBase(std::move(name), "air", warriors, cap, std::move(owner), increment, {});
}

// Every one of these levels lets activator clicks through and then starts the opponents' turns.
LevelDef header(int index, std::string sceneClass, double money, double aiPeriod) {
    LevelDef level;
    level.index = index;
    level.sceneClass = std::move(sceneClass);
    level.nam = "level" + std::to_string(index);
    level.type = "first";
    level.money = money;
    level.start = {StartStep{StartStep::Kind::Action, 0},
                   StartStep{StartStep::Kind::StartUpdateAI, aiPeriod}};
    return level;
}

LevelDef level9() {
    LevelDef level = header(9, "Scene1_6", 200, 5.5);
    level.bases = {
        air("base1", 10, 10, "us", 0.01),     air("base2", 2, 10, "neutral", 0.01),
        air("base3", 2, 10, "neutral", 0.01), air("base4", 2, 10, "neutral", 0.01),
        air("base5", 2, 10, "neutral", 0.01), air("base6", 2, 10, "neutral", 0.01),
        air("base7", 10, 10, "enemy1", 0.01),
    };
    level.basePositions = {{"base1", {110, 300}}, {"base2", {270, 160}}, {"base3", {270, 440}},
                           {"base4", {400, 300}}, {"base5", {530, 160}}, {"base6", {530, 440}},
                           {"base7", {690, 300}}};
    return level;
}

LevelDef level10() {
    LevelDef level = header(10, "Scene1_9", 200, 8);
    level.bases = {
        ground("base1", 20, 20, "us", 0.025, {to("base2"), to("base3", {"pnt1"})}),
        ground("base2", 6, 6, "neutral", 0.01, {to("base5"), to("base1")}),
        ground("base3", 10, 10, "neutral", 0.013,
               {to("base1", {"pnt1"}), to("base6", {"pnt4", "pnt5"}), to("base4", {"pnt3"}),
                to("base7", {"pnt4", "pnt5"}), to("base8", {"pnt4", "pnt5"})}),
        ground("base4", 10, 10, "neutral", 0.013, {to("base3", {"pnt3"}), to("base5", {"pnt2"})}),
        ground("base5", 10, 10, "neutral", 0, {to("base4", {"pnt2"}), to("base2")}),
        ground("base6", 6, 6, "neutral", 0.01,
               {to("base8"), to("base7", {"pnt5"}), to("base3", {"pnt5", "pnt4"})}),
        ground("base7", 6, 6, "neutral", 0.01,
               {to("base6", {"pnt5"}), to("base8", {"pnt5"}), to("base3", {"pnt5", "pnt4"})}),
        ground("base8", 10, 12, "neutral", 0.01,
               {to("base7", {"pnt5"}), to("base9", {"pnt6", "pnt7", "pnt8"}),
                to("base3", {"pnt5", "pnt4"}), to("base6", {"pnt5"})}),
        ground("base9", 10, 12, "enemy2", 0.01,
               {to("base8", {"pnt8", "pnt7", "pnt6"}), to("base10", {"pnt9", "pnt10"})}),
        ground("base10", 10, 12, "neutral", 0.01, {to("base9", {"pnt10", "pnt9"}), to("base11")}),
        ground("base11", 20, 20, "neutral", 0.025,
               {to("base10"), to("base12", {"pnt13", "pnt11", "pnt12"})}),
        air("base12", 15, 15, "enemy1", 0.01),
    };
    level.basePositions = {{"base1", {87, 291}},   {"base2", {168, 191}},  {"base3", {223, 411}},
                           {"base4", {359, 251}},  {"base5", {282, 129}},  {"base6", {420, 505}},
                           {"base7", {452, 332}},  {"base8", {525, 429}},  {"base9", {695, 80}},
                           {"base10", {724, 345}}, {"base11", {724, 467}}, {"base12", {532, 551}}};
    level.markerPositions = {{"pnt1", {145, 362}},  {"pnt2", {343, 169}},  {"pnt3", {304, 343}},
                             {"pnt4", {323, 448}},  {"pnt5", {419, 437}},  {"pnt6", {568, 328}},
                             {"pnt7", {614, 229}},  {"pnt8", {647, 155}},  {"pnt9", {724, 169}},
                             {"pnt10", {733, 262}}, {"pnt11", {631, 565}}, {"pnt12", {582, 553}},
                             {"pnt13", {717, 557}}};
    return level;
}

}  // namespace

std::vector<LevelDef> levels9to16() {
    return {level9(), level10()};
}

}  // namespace kelvorn
