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
#include "rules/base_list.h"
#include "rules/base_state.h"

namespace kelvorn {

// A broken level definition or a bad call into the rules, with a message naming the class and
// the operation: "[Base] : <Base> : Wrong name."
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    // The routes as the battle reads them: how many, each one's destination name, where its
    // clips stand (missing clips left out), and whether it ends on `other`'s clip.
    std::size_t routeCount() const { return routeList.size(); }
    std::string_view routeName(std::size_t i) const { return routeList[i].name; }
    std::vector<Point> routePoints(std::size_t i) const;
    bool routeEndsAt(std::size_t i, const Base& other) const {
        const std::vector<ClipPtr>& path = routeList[i].path;
        return !path.empty() && path.back() && path.back() == other.sceneClip;
    }

private:
    ListenerId pressListener_ = 0;
    ChildLookup countText_{"warriorText"};
};

class LocalBase final : public Base {};

using BasePtr = std::shared_ptr<Base>;

// The episode's bases by name, visited in registration order.
using BaseMap = BaseList<BasePtr>;

}  // namespace kelvorn
