#include "battlefield/unit_looks.h"

#include <algorithm>
#include <string_view>

#include "art/library.h"
#include "battlefield/base.h"

namespace kelvorn {

namespace {

// The clip class of a unit by owner, source type and role.
std::string_view unitClipName(const Unit& unit) {
    const bool air = unit.fromAir;
    const bool leader = unit.leader;
    if (unit.owner == OwnerId::Enemy2) {
        if (air) return "KelvornFlyBlue";
        return leader ? "KelvornBlueLeader" : "KelvornBlue";
    }
    if (unit.owner == OwnerId::Enemy1) {
        if (air) return "KelvornFlyGreen";
        return leader ? "KelvornGreenLeader" : "KelvornGreen";
    }
    if (air) return "KelvornFly1";
    return leader ? "KelvornLeader1" : "Kelvorn1";
}

auto byId(std::uint64_t id) {
    return [id](const auto& look) { return look.id == id; };
}

}  // namespace

UnitLooks::Look UnitLooks::make(Clip& scene, const Unit& unit) {
    Look look{unit.id, art::create<GameEntity>(unitClipName(unit)), march::NoHeading};
    look.clip->visible = unit.released;
    scene.addChild(look.clip);
    place(look, unit);
    look.clip->prevX = look.clip->x;
    look.clip->prevY = look.clip->y;
    if (unit.released) startCycle(*look.clip, unit.cycleDraw);
    return look;
}

void UnitLooks::place(Look& look, const Unit& unit) {
    look.clip->x = unit.at.x;
    look.clip->y = unit.at.y;
    if (unit.heading != look.heading) {
        look.heading = unit.heading;
        look.clip->gotoAndStop(unit.heading);
    }
}

void UnitLooks::add(Clip& scene, const Unit& unit) {
    looks_.push_back(make(scene, unit));
}

Clip* UnitLooks::find(std::uint64_t id) const {
    auto it = std::lower_bound(looks_.begin(), looks_.end(), id,
                               [](const Look& l, std::uint64_t v) { return l.id < v; });
    return it != looks_.end() && it->id == id ? it->clip.get() : nullptr;
}

void UnitLooks::reveal(std::uint64_t id, double cycleDraw) {
    Clip* look = find(id);
    if (look == nullptr) return;
    look->visible = true;
    startCycle(*look, cycleDraw);
}

void UnitLooks::startCycle(Clip& look, double cycleDraw) {
    // Each unit's walking cycle starts at a frame of its own, so a group does not move in step.
    Clip* cycle = look.getChildByName("anim");
    if (cycle == nullptr) return;
    const int frames = cycle->totalFrames();
    const int frame = 1 + static_cast<int>(cycleDraw * frames);
    cycle->gotoAndPlay(frame > frames ? frames : frame);
}

void UnitLooks::follow(Clip& scene, const UnitColumn& units, bool makeMissing) {
    if (looks_.empty() && !makeMissing) return;
    // Both lists rise by id: one walk pairs each unit with its look.
    spare_.clear();
    spare_.reserve(units.size());
    leaving_.clear();
    std::size_t j = 0;
    // The scene's own children go in one sweep, so that a crowd costs the same per unit however
    // large it is; a look moved elsewhere leaves its parent at once.
    const auto leave = [this, &scene](const Look& look) {
        if (look.clip->parent() == &scene) {
            leaving_.push_back(look.clip.get());
        } else {
            look.clip->removeFromParent();
        }
    };
    for (const Unit& unit : units) {
        for (; j < looks_.size() && looks_[j].id < unit.id; ++j) leave(looks_[j]);
        if (j < looks_.size() && looks_[j].id == unit.id) {
            place(looks_[j], unit);
            spare_.push_back(std::move(looks_[j++]));
        } else if (makeMissing) {
            spare_.push_back(make(scene, unit));
        }
    }
    for (; j < looks_.size(); ++j) leave(looks_[j]);
    if (!leaving_.empty()) scene.removeChildren(leaving_);
    leaving_.clear();
    looks_.swap(spare_);  // the looks that left are held until here
    spare_.clear();
}

void UnitLooks::remove(std::uint64_t id) {
    auto it = std::find_if(looks_.begin(), looks_.end(), byId(id));
    if (it == looks_.end()) return;
    it->clip->removeFromParent();
    looks_.erase(it);
}

void UnitLooks::stopAll() {
    for (const Look& look : looks_) look.clip->stopAllChildren();
}

void UnitLooks::playAll() {
    for (const Look& look : looks_) look.clip->playAllChildren();
}

}  // namespace kelvorn
