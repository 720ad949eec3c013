// Short builders for the level tables, so each level reads like its table: one `ground` or `air`
// line per base declaration, `to` for each route in list order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "levels/level_def.h"

namespace kelvorn::leveldata {

inline RouteDef to(std::string target, std::vector<std::string> markers = {}) {
    return RouteDef{std::move(target), std::move(markers)};
}

inline BaseDef makeBase(std::string name, std::string type, double warriors, double cap,
                        std::string owner, double increment, std::vector<RouteDef> routes) {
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

inline BaseDef ground(std::string name, double warriors, double cap, std::string owner,
                      double increment, std::vector<RouteDef> routes) {
    return makeBase(std::move(name), "ground", warriors, cap, std::move(owner), increment,
                    std::move(routes));
}

// Air bases have no routes: their warriors fly straight to any base.
inline BaseDef air(std::string name, double warriors, double cap, std::string owner,
                   double increment) {
    return makeBase(std::move(name), "air", warriors, cap, std::move(owner), increment, {});
}

// A level's registry entry and start routine (run after startScene() in the order listed).
inline LevelDef header(int index, std::string sceneClass, double money,
                       std::vector<StartStep> start) {
    LevelDef level;
    level.index = index;
    level.sceneClass = std::move(sceneClass);
    level.nam = "level" + std::to_string(index);
    level.type = "first";
    level.money = money;
    level.start = std::move(start);
    return level;
}

// The levels after the tutorials let activator clicks through and start the opponents' turns.
inline LevelDef header(int index, std::string sceneClass, double money, double aiPeriod) {
    return header(index, std::move(sceneClass), money,
                  {StartStep{StartStep::Kind::Action, 0},
                   StartStep{StartStep::Kind::StartUpdateAI, aiPeriod}});
}

}  // namespace kelvorn::leveldata
