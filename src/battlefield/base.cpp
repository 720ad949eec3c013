// The base record: filling it from a level definition, showing its owner, forwarding presses to
// the level scene, and the episode's map of bases in registration order.
#include "battlefield/base.h"

#include <array>

#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr std::array<std::string_view, 4> OwnerCodes{owner::Us, owner::Neutral, owner::Enemy1,
                                                     owner::Enemy2};

}  // namespace

std::vector<Point> Base::routePoints(std::size_t i) const {
    const std::vector<ClipPtr>& path = routeList[i].path;
    std::vector<Point> points;
    points.reserve(path.size());
    for (const auto& e : path) {
        if (e) points.push_back({e->x, e->y});
    }
    return points;
}

Base::~Base() {
    // The press listener forwards only the name, so a clip that outlives its record is safe;
    // still, a record that is gone must not keep answering presses on a clip reused by another.
    if (sceneClip && pressListener_ != 0) sceneClip->off(pressListener_);
}

void Base::setParams(ClipPtr area, std::string name, std::string baseType, double warriors,
                     double maxWarriors, std::string who, double inc, std::vector<Route> routes,
                     bool isMine) {
    if (name.empty()) throw GameError("[Base] : <Base> : Wrong name.");
    baseName = std::move(name);
    if (!area) throw GameError("[Base] : <Base> : Wrong area.");

    // Filling the same record twice must not leave the first clip forwarding presses.
    if (sceneClip && pressListener_ != 0) sceneClip->off(pressListener_);
    pressListener_ = 0;

    sceneClip = std::move(area);
    sceneClip->tabEnabled = false;
    type = std::move(baseType);
    routeList = std::move(routes);
    ownerCode = std::move(who);
    increment = inc;
    mine = isMine;
    showOwner();
    warriorCount = warriors;
    warriorCap = maxWarriors;
    sceneClip->buttonMode = true;

    // A press anywhere on the clip (its art takes the pointer and the event bubbles up to it) is
    // handed to the level scene that holds the clip.
    pressListener_ = sceneClip->on(ev::MouseDown, [name = baseName](Event& event) {
        Clip* clip = event.currentTarget;
        if (clip == nullptr) return;
        if (auto* episode = dynamic_cast<Episode*>(clip->parent())) episode->onDownBase(name);
    });
}

void Base::remove() {
    if (!sceneClip) return;
    sceneClip->buttonMode = false;
    if (pressListener_ != 0) sceneClip->off(pressListener_);
    pressListener_ = 0;
}

Clip* Base::art() const {
    return sceneClip ? sceneClip->getChildByName("base") : nullptr;
}

void Base::showOwner() {
    Clip* look = art();
    if (look == nullptr) return;
    for (std::string_view code : OwnerCodes) {
        if (ownerCode == code) {
            look->gotoAndStop(code);
            return;
        }
    }
}

// --- BaseMap -------------------------------------------------------------------------------------

}  // namespace kelvorn
