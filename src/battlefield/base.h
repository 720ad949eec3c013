// Bases (anthills) as the level holds them: the rules' state of each, the clip that shows it and
// the routes that leave it; and the level's map of them.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "rules/base_state.h"

namespace kelvorn {

// A broken level definition or a bad call into the rules, with a message naming the class and
// the operation: "[Base] : <Base> : Wrong name."
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owner codes and base types.
namespace owner {
inline constexpr std::string_view us = "us";
inline constexpr std::string_view neutral = "neutral";
inline constexpr std::string_view enemy1 = "enemy1";
inline constexpr std::string_view enemy2 = "enemy2";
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
inline constexpr std::string_view ground = "ground";
inline constexpr std::string_view air = "air";
}  // namespace basetype

// A route leaving a base: the destination's name (`$name`) and the clips to pass (`$path`): the
// own base's clip, the waypoint markers, the destination's clip.
struct Route {
    std::string name;
    std::vector<ClipPtr> path;
};

// The level's base: what the rules know of it (BaseState), the clip that shows it and the routes
// that leave it.
class Base : public BaseState {
public:
    virtual ~Base();

    ClipPtr
        sceneClip;  // the placed base clip; child "base" shows the owner, "warriorText" the count
    std::vector<Route> routeList;

    // Fills the record, shows the owner's frame, gives the clip a hand cursor and forwards its
    // presses to the parent scene's `onDownBase`. Throws GameError on a missing name or area.
    void setParams(ClipPtr area, std::string name, std::string baseType, double warriors,
                   double maxWarriors, std::string who, double inc, std::vector<Route> routes,
                   bool isMine = false);
    // Takes the hand cursor away and stops listening for presses.
    void remove();

    // The owner art (the clip's child "base"); null when the clip has none.
    Clip* art() const;
    // The count text (the clip's child "warriorText"), looked up once while the clip's children
    // stay the same; null when the clip has none.
    Clip* countText() { return countText_.in(sceneClip.get()); }
    // The owner art stops at the frame labelled with the owner code (other texts: unchanged).
    void showOwner();
    double x() const { return sceneClip ? sceneClip->x : 0; }
    double y() const { return sceneClip ? sceneClip->y : 0; }

private:
    ListenerId pressListener_ = 0;
    ChildLookup countText_{"warriorText"};
};

class LocalBase final : public Base {};

using BasePtr = std::shared_ptr<Base>;

// The episode's bases by name, visited in registration order (a replaced base keeps the place of
// the one it replaced).
class BaseMap {
public:
    void insert(BasePtr base);
    bool erase(std::string_view name);
    BasePtr find(std::string_view name) const;
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }
    const std::vector<BasePtr>& list() const { return order_; }

private:
    std::vector<BasePtr> order_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace kelvorn
